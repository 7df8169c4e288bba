#pragma once

#include <memory>

#include "engine/di/Uses.h"
#include "game/Care/WashingZone/IWashingItemsService.h"
#include "game/Care/WashingZone/SoapConfig.h"
#include "game/Data/CurrencyType.h"

namespace engine {
class Sprite;
}

namespace game::WashingZone {

// What the shelf's buy panel shows of a kind.
struct SoapPurchasingData {
    std::shared_ptr<engine::Sprite> Icon;
    int Price = 0;
    Core::Currency::CurrencyType CurrencyType = Core::Currency::CurrencyType::HARD;
};

// The icon, price and currency of a kind, from the catalogue and the price list.
class SoapPurchaseDataProvider : public engine::Uses<IWashingItemsService, SoapConfig> {
public:
    // Price 0 in hard currency for a kind without a price record; no icon without a catalogue entry.
    SoapPurchasingData GetSoapData(SoapType type);
};

}  // namespace game::WashingZone
