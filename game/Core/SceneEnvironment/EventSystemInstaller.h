/*
 * Declares an installer component that holds one event system reference, filled through its listed
 * fields, and offers it to a container when bindings are installed.
 */
#pragma once

#include "engine/core/Ref.h"
#include "engine/di/InstallerComponent.h"
#include "engine/json/Fields.h"
#include "engine/ui/EventSystem.h"

namespace game::Core::SceneEnvironment {

// Binds the scene's UI event system.
class EventSystemInstaller final : public engine::InstallerComponent {
    ENGINE_COMPONENT(EventSystemInstaller)

public:
    void InstallBindings(engine::DiContainer& container) override;
    ENGINE_FIELDS(EventSystemInstaller);

private:
    engine::Ref<engine::ui::EventSystem> _eventSystem;
};

}  // namespace game::Core::SceneEnvironment
