#pragma once

#include "engine/di/Installer.h"

namespace game::OffersSystem {

// Binds the offers, subscription, mega-pack and shop services, the shop's looks, the two offer presenters
// and the offer-presenting service, with the feature appliers and the item granter they use.
class OfferPresentingServiceInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace game::OffersSystem
