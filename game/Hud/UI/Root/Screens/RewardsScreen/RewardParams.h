/*
 * Describes a single prize as plain data: its kind, how many, a name and a batch flag, with a
 * default that stands for no reward.
 */
#pragma once

#include <string>
#include <utility>

#include "engine/json/EnumNames.h"

namespace game::UI::Root::Screens {

enum class RewardType {
    // The default type; RewardsScreen has no fly target for it.
    None = -1,
    Trash = 0,
    HardCurrency = 1,
    SoftCurrency = 2,
    CustomizationItem = 3,
    Soap = 4,
    Food = 5
};
ENGINE_ENUM_NAMES(RewardType, None, Trash, HardCurrency, SoftCurrency, CustomizationItem, Soap, Food);

// One prize of the rewards screen.
struct RewardParams {
    RewardParams() = default;
    RewardParams(RewardType rewardType, int amount, std::string name, bool isBatch)
        : rewardType(rewardType), amount(amount), name(std::move(name)), isBatch(isBatch) {}

    RewardType rewardType = RewardType::None;
    int amount = 0;
    std::string name;
    bool isBatch = false;
};

}  // namespace game::UI::Root::Screens
