#pragma once

#include "engine/core/Ref.h"
#include "engine/di/InstallerComponent.h"
#include "engine/json/Fields.h"
#include "game/Hud/UI/Components/HeaderComponent/Header.h"

namespace game::UI::Components::HeaderComponent {

// Binds the scene's header so that code of that container can have it injected.
class HeaderInstaller final : public engine::InstallerComponent {
    ENGINE_COMPONENT(HeaderInstaller)

public:
    void InstallBindings(engine::DiContainer& container) override;
    ENGINE_FIELDS(HeaderInstaller);

private:
    engine::Ref<Header> _header;
};

}  // namespace game::UI::Components::HeaderComponent
