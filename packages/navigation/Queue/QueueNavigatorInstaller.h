/*
 * Component that carries the queue navigator's settings as a field and adds the navigator's
 * bindings when its container is set up.
 */
#pragma once

#include "engine/di/DiContainer.h"
#include "engine/json/Fields.h"
#include "packages/navigation/Base/BaseNavigatorInstaller.h"
#include "packages/navigation/Queue/QueueNavigator.h"
#include "packages/navigation/Queue/QueueNavigatorSettings.h"
#include "packages/navigation/Queue/QueueScreen.h"

namespace game::Navigation::Queue {

class QueueNavigatorInstaller final : public Base::BaseNavigatorInstaller<QueueNavigator, QueueScreen> {
    ENGINE_COMPONENT(QueueNavigatorInstaller)

public:
    QueueNavigatorSettings& Settings() noexcept { return _settings; }

    ENGINE_FIELDS(QueueNavigatorInstaller);

protected:
    void InstallDeps(engine::DiContainer& container) override;

private:
    // Filled through Settings() or the field visitor; InstallDeps binds the template list held
    // here.
    QueueNavigatorSettings _settings;
};

}  // namespace game::Navigation::Queue
