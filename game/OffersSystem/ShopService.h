#pragma once

#include "engine/core/TypeName.h"
#include "game/OffersSystem/FeatureType.h"

namespace game::OffersSystem {

// The shop as its callers see it: the tab the shop screen opens on.
class IShopService {
public:
    virtual ~IShopService() = default;
    virtual void SelectTab(FeatureType tab) = 0;
};

// The shop's state as the screens see it. Stand-in until the shop feature exists: the tab the shop
// screen opens on the next time it is built.
class ShopService final : public IShopService {
    ENGINE_TYPE_NAME(ShopService)

public:
    FeatureType OpeningTab() const noexcept { return _openingTab; }
    void SelectTab(FeatureType tab) noexcept override { _openingTab = tab; }

private:
    FeatureType _openingTab = FeatureType::SoftCurrency;
};

}  // namespace game::OffersSystem
