/*
 * Declares an installer whose single reference is exposed through its fields, so the raycaster it
 * binds is chosen by the data that fills the component, not by code.
 */
#pragma once

#include "engine/core/Ref.h"
#include "engine/di/InstallerComponent.h"
#include "engine/json/Fields.h"
#include "game/Hud/UI/UIRaycaster/GlobalUIRaycaster.h"

namespace game::UI::UIRaycaster {

// Binds the scene's GlobalUIRaycaster, made at once.
class UiRaycasterInstaller final : public engine::InstallerComponent {
    ENGINE_COMPONENT(UiRaycasterInstaller)

public:
    void InstallBindings(engine::DiContainer& container) override;
    ENGINE_FIELDS(UiRaycasterInstaller);

private:
    engine::Ref<GlobalUIRaycaster> uiRaycaster;
};

}  // namespace game::UI::UIRaycaster
