#pragma once

#include "game/Data/FeatureType.h"

namespace game::OffersSystem {

// The shop as its callers see it: the tab the shop screen opens on.
class IShopService {
public:
    virtual ~IShopService() = default;
    virtual void SelectTab(FeatureType tab) = 0;
};

}  // namespace game::OffersSystem
