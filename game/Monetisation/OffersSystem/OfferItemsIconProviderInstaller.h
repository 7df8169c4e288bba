#pragma once

#include <vector>

#include "engine/di/InstallerComponent.h"
#include "engine/json/Fields.h"
#include "game/Monetisation/OffersSystem/OfferItemsIconProvider.h"

namespace game::OffersSystem {

// On the project's services template: binds the offer modals' icon provider, with the listed pictures
// loaded (a picture that cannot be read gives no icon, logged), and the item count provider, both made
// at once.
class OfferItemsIconProviderInstaller final : public engine::InstallerComponent {
    ENGINE_COMPONENT(OfferItemsIconProviderInstaller)

public:
    void InstallBindings(engine::DiContainer& container) override;
    ENGINE_FIELDS(OfferItemsIconProviderInstaller);

private:
    std::vector<FeatureIconData> _icons;
};

}  // namespace game::OffersSystem
