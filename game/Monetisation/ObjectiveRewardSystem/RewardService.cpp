/*
 * Decodes the per-objective reward setup from remote config, records in a saved package when an
 * objective was used, and draws its prizes. Initialize has to run first: the used and cooldown
 * queries dereference the repository it creates, and draws read the setup it decodes. GetReward
 * finds the objective's setup, picks a type from the drop table, then credits currency, builds a
 * trash item or spawns a customization object. It neither checks nor starts a cooldown; that is
 * left to CheckForCoolDown and MarkAsUsed, which share the saved list of used objectives.
 */
#include "game/Monetisation/ObjectiveRewardSystem/RewardService.h"

#include <algorithm>
#include <exception>

#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/di/DiContainer.h"
#include "engine/json/FieldVisitor.h"
#include "engine/json/JsonCodec.h"
#include "engine/math/Mathf.h"
#include "game/Hud/UI/Root/Screens/RewardsScreen/RewardsScreen.h"
#include "game/World/CollectableCreator/ICollectable.h"
#include "game/World/InteractableObjectsBase/TemplateSpawner.h"

namespace game::ObjectiveRewardSystem {

// The setup texts in the tests use these member names as JSON keys, so renaming a member here
// changes the format the remote setup must have.
void RewardDropChance::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(rewardType));
    v(ENGINE_FIELD(chance));
}

void ObjectiveRewardData::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(ObjectiveType));
    v(ENGINE_FIELD(CoolDown));
    v(ENGINE_FIELD(RewardDropChance));
    v(ENGINE_FIELD(HardCurrencyAmount));
    v(ENGINE_FIELD(SoftCurrencyAmount));
}

void RewardServiceSetup::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(ObjectiveRewardData));
    v(ENGINE_FIELD(Trash));
    v(ENGINE_FIELD(Customizations));
}

void RewardModelItem::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(Type));
    // An absolute UTC tick count as computed by MarkAsUsed, not a remaining duration.
    v(ENGINE_FIELD(RestoreTime));
}

void RewardSystemSavesModel::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(UsedObjectives));
}

void CustomizationItemTemplate::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(ItemType));
    v(ENGINE_FIELD(Template));
}

void CustomizationItemsSetConfig::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(Items));
}

// Follows the order of Items and keeps repeats, so a type configured twice appears twice.
std::vector<Customization::CustomizationItemType> CustomizationItemsSetConfig::GetItemTypes() const {
    std::vector<Customization::CustomizationItemType> types;
    for (const CustomizationItemTemplate& item : Items) {
        types.push_back(item.ItemType);
    }
    return types;
}

// The first entry of a type wins. The pointer refers into Items, so it is valid only while that
// vector is left unchanged.
const engine::TemplateName* CustomizationItemsSetConfig::GetCustomizationItem(
    Customization::CustomizationItemType type) const {
    for (const CustomizationItemTemplate& item : Items) {
        if (item.ItemType == type) {
            return &item.Template;
        }
    }
    return nullptr;
}

RewardSystemRepository::RewardSystemRepository(Core::Services::Saving::ISavingService& saving)
    : _package(saving.GetPackage<RewardSystemSavesModel>(RewardSystemSavesModel::SAVE_KEY, {})) {}

void RewardService::Initialize() {
    _repository = std::make_unique<RewardSystemRepository>(*Get<Core::Services::Saving::ISavingService>());
    // Both the fetch and the decoding sit inside the try, so a standard exception from either ends
    // in the empty setup instead of leaving Initialize.
    try {
        const std::string text = Get<Core::Services::RemoteConfig::IRemoteConfigService>()->Get(
            Core::Services::RemoteConfig::RemoteKeys::RewardServiceSetup);
        _serviceSetup = engine::JsonCodec::Decode<RewardServiceSetup>(text);
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("Can't parse setup for RewardService with error: ") + error.what());
        // With no objectives in the setup, GetObjectiveSetup returns null, MarkAsUsed records
        // nothing and GetReward returns an empty result.
        _serviceSetup = RewardServiceSetup{};
    }
}

// Returns a pointer into _serviceSetup, which another Initialize would replace. If an objective is
// listed twice, the first entry counts.
const ObjectiveRewardData* RewardService::GetObjectiveSetup(ObjectiveType objective) const {
    for (const ObjectiveRewardData& data : _serviceSetup.ObjectiveRewardData) {
        if (data.ObjectiveType == objective) {
            return &data;
        }
    }
    return nullptr;
}

// An entry whose cooldown has run out still counts: MarkAsUsed adds or updates entries and does
// not remove them.
bool RewardService::IsObjectiveUsed(ObjectiveType objective) const {
    const auto& used = _repository->Model().UsedObjectives;
    return std::any_of(used.begin(), used.end(),
                       [objective](const RewardModelItem& item) { return item.Type == objective; });
}

bool RewardService::CheckForCoolDown(ObjectiveType objective) const {
    for (const RewardModelItem& item : _repository->Model().UsedObjectives) {
        if (item.Type == objective) {
            // The comparison is strict, so the rest ends on the restore tick itself: marked at
            // 12:00 with a CoolDown of 60, the objective is free at 13:00:00. An objective without
            // an entry is not cooling down.
            return engine::DateTime::UtcNow().Ticks() < item.RestoreTime;
        }
    }
    return false;
}

// CoolDown is in minutes and counts from now, so marking again during a rest restarts it at full
// length.
void RewardService::MarkAsUsed(ObjectiveType objective) {
    const ObjectiveRewardData* setup = GetObjectiveSetup(objective);
    if (!setup) {
        return;
    }
    const std::int64_t restore =
        (engine::DateTime::UtcNow() + engine::TimeSpan::FromMinutes(static_cast<double>(setup->CoolDown)))
            .Ticks();
    // Updating in place keeps one entry per objective. CheckForCoolDown stops at the first match,
    // so an appended second entry would be hidden behind the old restore time.
    for (RewardModelItem& item : _repository->Model().UsedObjectives) {
        if (item.Type == objective) {
            item.RestoreTime = restore;
            return;
        }
    }
    _repository->Model().UsedObjectives.push_back({objective, restore});
}

// The table is taken by value because it is filtered, shuffled and sorted here; the configured
// table keeps its order. With chances 50, 80 and 100 the roll lies in 0 to 99, and a roll of 60
// passes over 50 and gives the entry of 80.
RewardType RewardService::GetRewardType(std::vector<RewardDropChance> table,
                                        const std::vector<RewardType>* exclude) {
    if (exclude) {
        std::erase_if(table, [exclude](const RewardDropChance& entry) {
            return std::find(exclude->begin(), exclude->end(), entry.rewardType) != exclude->end();
        });
    }
    if (table.empty()) {
        return RewardType::None;
    }
    // Of entries with equal chances, only the first can be reached by the scan below. Shuffling
    // first and then sorting stably leaves ties in random order, so equal entries share their
    // band.
    engine::Random::Shuffle(table);
    std::stable_sort(table.begin(), table.end(), [](const RewardDropChance& a, const RewardDropChance& b) {
        return a.chance < b.chance;
    });
    // After the sort the last entry has the largest chance. A lone chance of 1 gives 0, raised to
    // 0.1; a largest chance of 150 gives 149, lowered to 100.
    const float upper = engine::Mathf::Clamp(table.back().chance - 1.0f, 0.1f, 100.0f);
    const float roll = engine::Random::Range(0.0f, upper);
    for (const RewardDropChance& entry : table) {
        if (entry.chance >= roll) {
            return entry.rewardType;
        }
    }
    // Reached when the roll exceeds the largest chance, which takes a chance below the 0.1 floor:
    // a lone 0.05 with a roll of 0.08 draws None.
    return RewardType::None;
}

RewardData RewardService::GrantCurrency(RewardType type, Core::Currency::CurrencyType currency, int amount) {
    // The navigator is optional. Without it no screen is pushed, but the currency below is still
    // credited.
    if (const auto& navigator = Get<engine::Optional<
            engine::Id<Navigation::Stack::StackNavigator, "RootHorizontalStackNavigator">>>()) {
        navigator->Push<UI::Root::Screens::RewardsScreen>(UI::Root::Screens::RewardsScreen::Bind(
            {UI::Root::Screens::RewardParams(type, amount, "", false)}));
    }
    Get<Core::Currency::ICurrencyService>()->AddCurrency(currency, amount);
    // Currency has no scene object, so the result carries the type alone.
    return {type, nullptr};
}

RewardData RewardService::GetReward(ObjectiveType objective, const std::vector<RewardType>* exclude) {
    const ObjectiveRewardData* setup = GetObjectiveSetup(objective);
    if (!setup) {
        return {};
    }
    const RewardType type = GetRewardType(setup->RewardDropChance, exclude);
    switch (type) {
        case RewardType::Trash: {
            // An empty list has no valid index to draw, so the result keeps the Trash type with a
            // null object.
            if (_serviceSetup.Trash.empty()) {
                engine::Log::Warning("RewardService: a trash draw for {0} without a trash list", objective);
                return {RewardType::Trash, nullptr};
            }
            // The index is valid only because the integer Range leaves out its upper bound; size()
            // itself would be past the end.
            const auto kind = _serviceSetup.Trash[static_cast<std::size_t>(
                engine::Random::Range(0, static_cast<int>(_serviceSetup.Trash.size())))];
            CollectableCreator::CollectableFactoryArgs args;
            // The factory is asked for the item by the enum member's name, so renaming a member
            // changes what is requested.
            args.Name = engine::EnumToString(kind);
            args.Type = InteractableObjectsBase::InteractableObjectType::Statable;
            CollectableCreator::ICollectable* item =
                Get<CollectableCreator::ICollectableFactory>()->Create(args, engine::Vector3::zero);
            return {RewardType::Trash, item ? &item->GetSceneObject() : nullptr};
        }
        case RewardType::HardCurrency:
            return GrantCurrency(type, Core::Currency::CurrencyType::HARD, setup->HardCurrencyAmount);
        case RewardType::SoftCurrency:
            return GrantCurrency(type, Core::Currency::CurrencyType::SOFT, setup->SoftCurrencyAmount);
        case RewardType::CustomizationItem: {
            const Customization::FoundItemsList found =
                Get<Customization::ICustomizationService>()->FoundCustomizationItems();
            std::vector<Customization::CustomizationItemType> candidates;
            // Keeps configured items the player has not found, once each, so an item listed twice
            // gets no double weight.
            for (const Customization::CustomizationItemType item : _serviceSetup.Customizations) {
                if (std::find(found.begin(), found.end(), item) == found.end() &&
                    std::find(candidates.begin(), candidates.end(), item) == candidates.end()) {
                    candidates.push_back(item);
                }
            }
            if (!candidates.empty()) {
                const Customization::CustomizationItemType chosen = candidates[static_cast<std::size_t>(
                    engine::Random::Range(0, static_cast<int>(candidates.size())))];
                // One candidate is tried. If it has no template or the spawn gives null, control
                // falls through to the redraw below instead of trying another candidate.
                if (const engine::TemplateName* key =
                        Get<CustomizationItemsSetConfig>()->GetCustomizationItem(chosen)) {
                    engine::InstantiateParams params;
                    if (engine::GameObject* object = InteractableObjectsBase::SpawnTemplate(
                            key->Key(), params, Get<engine::Optional<engine::DiContainer>>().get())) {
                        return {RewardType::CustomizationItem, object};
                    }
                }
            }
            // The redraw replaces the caller's exclusions with this single one, so a type the
            // caller excluded can come up. It recurses at most once, because CustomizationItem can
            // no longer be drawn.
            const std::vector<RewardType> withoutCustomization{RewardType::CustomizationItem};
            return GetReward(objective, &withoutCustomization);
        }
        // Other types, None included, are returned without granting or building anything here.
        default:
            return {type, nullptr};
    }
}

}  // namespace game::ObjectiveRewardSystem
