#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/TemplateName.h"
#include "engine/core/TypeName.h"
#include "engine/json/EnumNames.h"
#include "engine/json/Fields.h"
#include "game/Core/Services/Saving/SaveKey.h"
#include "game/Data/CustomizationTypes.h"
#include "game/Hud/UI/Root/Screens/RewardsScreen/RewardParams.h"
#include "game/World/InteractableObjectsBase/ObjectTypes.h"

namespace engine {
class GameObject;
}

namespace game::ObjectiveRewardSystem {

// The objects that hand out a prize when their objective is completed.
enum class ObjectiveType {
    BrokenToilet = 0,
    SkibidiToilet = 1,
    ManOnToilet = 2,
    Basketball = 3,
    Homeless = 4,
    MoneyBank = 5,
    StreetHeap = 6
};
ENGINE_ENUM_NAMES(ObjectiveType, BrokenToilet, SkibidiToilet, ManOnToilet, Basketball, Homeless, MoneyBank,
                  StreetHeap);

using RewardType = UI::Root::Screens::RewardType;

// One threshold of a drop table: the roll (0 to 100) gives this type up to `chance`.
struct RewardDropChance {
    ENGINE_TYPE_NAME(RewardDropChance)
    RewardType rewardType = RewardType::None;
    float chance = 0;
    ENGINE_FIELDS(RewardDropChance);
};

// The remote setup of one objective; CoolDown in minutes.
struct ObjectiveRewardData {
    ENGINE_TYPE_NAME(ObjectiveRewardData)
    ::game::ObjectiveRewardSystem::ObjectiveType ObjectiveType =
        ::game::ObjectiveRewardSystem::ObjectiveType::BrokenToilet;
    float CoolDown = 0;
    std::vector<::game::ObjectiveRewardSystem::RewardDropChance> RewardDropChance;
    int HardCurrencyAmount = 0;
    int SoftCurrencyAmount = 0;
    ENGINE_FIELDS(ObjectiveRewardData);
};

// The remote value "rewardServiceSetup".
struct RewardServiceSetup {
    ENGINE_TYPE_NAME(RewardServiceSetup)
    std::vector<::game::ObjectiveRewardSystem::ObjectiveRewardData> ObjectiveRewardData;
    std::vector<InteractableObjectsBase::ObjectType> Trash;
    // Customisation items a draw may give.
    std::vector<Customization::CustomizationItemType> Customizations;
    ENGINE_FIELDS(RewardServiceSetup);
};

// A drawn prize: its type and, for trash or a customisation item, the object built for it.
struct RewardData {
    RewardType Type = RewardType::None;
    engine::GameObject* Reward = nullptr;
};

// One rewarded objective and the UTC instant (ticks) until which it rests.
struct RewardModelItem {
    ENGINE_TYPE_NAME(RewardModelItem)
    ObjectiveType Type = ObjectiveType::BrokenToilet;
    std::int64_t RestoreTime = 0;
    ENGINE_FIELDS(RewardModelItem);
};

// The save package "REWARD_SYSTEM_SAVES".
struct RewardSystemSavesModel {
    ENGINE_TYPE_NAME(RewardSystemSavesModel)
    static inline const Core::Services::Saving::SaveKey<RewardSystemSavesModel> SAVE_KEY{
        "REWARD_SYSTEM_SAVES"};
    std::vector<RewardModelItem> UsedObjectives;
    ENGINE_FIELDS(RewardSystemSavesModel);
};

// Customisation item templates a draw may give (content/configs/CustomizationItemsSetConfig.json).
struct CustomizationItemTemplate {
    ENGINE_TYPE_NAME(CustomizationItemTemplate)
    Customization::CustomizationItemType ItemType = Customization::CustomizationItemType::None;
    engine::TemplateName Template;
    ENGINE_FIELDS(CustomizationItemTemplate);
};

struct CustomizationItemsSetConfig {
    ENGINE_TYPE_NAME(CustomizationItemsSetConfig)
    std::vector<CustomizationItemTemplate> Items;
    ENGINE_FIELDS(CustomizationItemsSetConfig);

    // The items' types in list order.
    std::vector<Customization::CustomizationItemType> GetItemTypes() const;
    // The first template of the type, or null.
    const engine::TemplateName* GetCustomizationItem(Customization::CustomizationItemType type) const;
};

}  // namespace game::ObjectiveRewardSystem
