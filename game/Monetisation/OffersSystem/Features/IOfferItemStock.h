#pragma once

#include <optional>
#include <string>

#include "engine/json/EnumNames.h"
#include "engine/json/JsonValue.h"

namespace game::OffersSystem::Features {

// The kinds of item stock that offers grant into; each lives in the game scene.
enum class OfferItemKind { CustomizationItem = 0, Food = 1, Soap = 2 };
ENGINE_ENUM_NAMES(OfferItemKind, CustomizationItem, Food, Soap);

// One item stock as offers see it: items are the stock's enumeration members, named in offer texts by
// member name or number.
class IOfferItemStock {
public:
    virtual ~IOfferItemStock() = default;
    // The member an offer text names; empty when the kind has no such member.
    virtual std::optional<int> FindItem(const engine::JsonValue& item) const = 0;
    // The member name of an item (the content name of offer features and icons).
    virtual std::string ItemName(int item) const = 0;
    // One unit of the item into the player's stock.
    virtual void Grant(int item) = 0;
};

}  // namespace game::OffersSystem::Features
