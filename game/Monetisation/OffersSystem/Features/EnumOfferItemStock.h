#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/json/EnumNames.h"
#include "game/Monetisation/OffersSystem/Features/IOfferItemStock.h"

namespace game::OffersSystem::Features {

// An item stock whose items are the members of the enumeration E: offer texts name them by exact member
// name or by a member's number.
template <class E>
class EnumOfferItemStock : public IOfferItemStock {
public:
    std::optional<int> FindItem(const engine::JsonValue& item) const override {
        if (item.IsString()) {
            const std::optional<E> named = engine::EnumFromString<E>(item.AsString());
            return named ? std::optional<int>(static_cast<int>(*named)) : std::nullopt;
        }
        if (item.IsInt()) {
            const std::int64_t number = item.AsInt();
            for (const auto& [member, name] : engine::EnumNamesOf<E>()) {
                if (static_cast<std::int64_t>(member) == number) {
                    return static_cast<int>(member);
                }
            }
        }
        return std::nullopt;
    }
    std::string ItemName(int item) const override { return engine::EnumToString(static_cast<E>(item)); }
    void Grant(int item) final { GrantItem(static_cast<E>(item)); }

protected:
    virtual void GrantItem(E item) = 0;
};

}  // namespace game::OffersSystem::Features
