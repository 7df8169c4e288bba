#pragma once

#include "engine/core/Ref.h"
#include "engine/di/InstallerComponent.h"
#include "engine/json/Fields.h"
#include "game/Monetisation/OffersSystem/MegaPack/MegaPackModal.h"
#include "game/Monetisation/OffersSystem/MegaPack/MegaPackModalController.h"

namespace game::OffersSystem::MegaPack {

// On the mega-pack modal's template: binds the modal controller with the modal, its variant templates,
// the icon set and the two content providers.
class MegaPackModalControllerInstaller final : public engine::InstallerComponent {
    ENGINE_COMPONENT(MegaPackModalControllerInstaller)

public:
    void InstallBindings(engine::DiContainer& container) override;
    ENGINE_FIELDS(MegaPackModalControllerInstaller);

private:
    engine::Ref<MegaPackModal> _modal;
    MegaPackVariantTemplates _variants;
};

}  // namespace game::OffersSystem::MegaPack
