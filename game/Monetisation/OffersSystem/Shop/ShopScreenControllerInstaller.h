#pragma once

#include "engine/core/Ref.h"
#include "engine/di/InstallerComponent.h"
#include "engine/json/Fields.h"
#include "game/Hud/UI/Root/Screens/ShopScreen/ShopScreen.h"

namespace game::OffersSystem {

// On the shop screen's template: binds its controller, made at once with the screen's container.
class ShopScreenControllerInstaller final : public engine::InstallerComponent {
    ENGINE_COMPONENT(ShopScreenControllerInstaller)

public:
    void InstallBindings(engine::DiContainer& container) override;
    ENGINE_FIELDS(ShopScreenControllerInstaller);

private:
    engine::Ref<UI::Root::Screens::ShopScreen> _shopScreen;
};

}  // namespace game::OffersSystem
