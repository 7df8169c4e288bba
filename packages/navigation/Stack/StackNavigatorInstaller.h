/*
 * Component that carries the stack navigator's settings as a field and adds the navigator's
 * bindings when its container is set up.
 */
#pragma once

#include "engine/di/DiContainer.h"
#include "engine/json/Fields.h"
#include "packages/navigation/Base/BaseNavigatorInstaller.h"
#include "packages/navigation/Stack/StackNavigator.h"
#include "packages/navigation/Stack/StackNavigatorSettings.h"
#include "packages/navigation/Stack/StackScreen.h"

namespace game::Navigation::Stack {

class StackNavigatorInstaller final : public Base::BaseNavigatorInstaller<StackNavigator, StackScreen> {
    ENGINE_COMPONENT(StackNavigatorInstaller)

public:
    StackNavigatorSettings& Settings() noexcept { return _settings; }

    ENGINE_FIELDS(StackNavigatorInstaller);

protected:
    void InstallDeps(engine::DiContainer& container) override;

private:
    // Filled through Settings() or the field visitor; InstallDeps binds the template list held
    // here.
    StackNavigatorSettings _settings;
};

}  // namespace game::Navigation::Stack
