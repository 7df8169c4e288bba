#pragma once

#include "engine/core/TypeName.h"
#include "game/OffersSystem/FeatureType.h"

namespace game::OffersSystem {

// The shop's state as the screens see it. Stand-in until the shop feature exists: the tab the shop
// screen opens on the next time it is built.
class ShopService {
    ENGINE_TYPE_NAME(ShopService)

public:
    FeatureType OpeningTab() const noexcept { return _openingTab; }
    void SelectTab(FeatureType tab) noexcept { _openingTab = tab; }

private:
    FeatureType _openingTab = FeatureType::SoftCurrency;
};

}  // namespace game::OffersSystem
