#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/core/ClockOverride.h"
#include "engine/core/FakeClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/di/SignalBus.h"
#include "engine/json/JsonCodec.h"
#include "engine/json/JsonValue.h"
#include "engine/prefs/Preferences.h"
#include "game/Core/Services/Saving/SavingService.h"
#include "game/Core/Signals/AppStateChangeSignal.h"
#include "game/Monetisation/ObjectiveRewardSystem/RewardService.h"
#include "game/Monetisation/ObjectiveRewardSystem/Testing_test.h"
#include "game/Utils/Testing/TempDir.h"
#include "game/World/CollectableCreator/CollectableStub.h"

namespace game::ObjectiveRewardSystem {
namespace {

using InteractableObjectsBase::ObjectType;

// Answers from the values map, which a test fills before the service reads it; an absent key gives
// a default ParameterVariant. Both start-up tasks are already completed, so nothing has to be
// awaited.
class FakeRemote final : public Core::Services::RemoteConfig::IRemoteConfigService {
public:
    engine::Task<void> InitializationAwaiter() override { return engine::Task<void>::Completed(); }
    engine::Task<void> Bootstrap() override { return engine::Task<void>::Completed(); }
    Core::Services::RemoteConfig::ParameterVariant GetValue(std::string_view key) override {
        // The map's default comparator cannot look up a string_view, hence the conversion to
        // std::string.
        const auto found = values.find(std::string(key));
        return found == values.end() ? Core::Services::RemoteConfig::ParameterVariant()
                                     : Core::Services::RemoteConfig::ParameterVariant(found->second);
    }
    bool HasValue(std::string_view key) override { return values.count(std::string(key)) > 0; }
    std::map<std::string, std::string> values;
};

// Balances are keyed by the numeric value of the currency type, which is why tests read amounts by
// number. Changes go straight into the map and do not raise the changed event.
class Wallet final : public Core::Currency::ICurrencyService {
public:
    engine::Event<Core::Currency::CurrencyType, int>& CurrencyChanged() override { return changed; }
    int GetCurrencyAmount(Core::Currency::CurrencyType type) const override {
        // Throws std::out_of_range for a type without an entry, whereas AddCurrency creates a
        // missing entry at zero.
        return amounts.at(static_cast<int>(type));
    }
    void SetCurrency(Core::Currency::CurrencyType type, int value) override {
        amounts[static_cast<int>(type)] = value;
    }
    void AddCurrency(Core::Currency::CurrencyType type, int value) override {
        amounts[static_cast<int>(type)] += value;
    }
    bool TrySubtractCurrency(Core::Currency::CurrencyType, int) override { return false; }
    int GetRequiredSoftValue(int) const override { return 0; }
    engine::Event<Core::Currency::CurrencyType, int> changed;
    // Starting entries let GetCurrencyAmount answer for these two keys before anything is
    // credited.
    std::map<int, int> amounts{{1, 0}, {2, 0}};
};

// Builds each requested trash item as a stub on a new object and notes its name.
class TrashFactory final : public CollectableCreator::ICollectableFactory {
public:
    class Item final : public CollectableCreator::ICollectable {
    public:
        explicit Item(engine::GameObject& object, std::string name)
            : _object(object), _name(std::move(name)) {}
        bool IsCreated() const override { return false; }
        bool IsWeapon() const override { return false; }
        int BulletsCount() const override { return 0; }
        void SetBulletsCount(int) override {}
        void Init(int) override {}
        void Delete() override {}
        std::string GetCollectableName() const override { return _name; }
        ObjectType GetCollectableObjectType() const override { return ObjectType::Blank; }
        InteractableObjectsBase::InteractableObjectType GetCollectableType() const override {
            return InteractableObjectsBase::InteractableObjectType::Statable;
        }
        void SetCollectableType(InteractableObjectsBase::InteractableObjectType) override {}
        engine::GameObject& GetSceneObject() override { return _object; }
        std::function<void()>& CollectableConnected() override { return _f; }
        std::function<void()>& CollectableReleased() override { return _f; }

    private:
        // A reference, not ownership: the object has to outlive this item.
        engine::GameObject& _object;
        std::string _name;
        std::function<void()> _f;
    };
    CollectableCreator::ICollectable* Create(const CollectableCreator::CollectableFactoryArgs& args,
                                             const engine::Vector3&) override {
        names.push_back(args.Name);
        // GetReward sets just the name and type of the arguments, so the state must still have its
        // Blank default.
        EXPECT_EQ(args.State, InteractableObjectsBase::StateType::Blank);
        // The factory owns the item and hands out a raw pointer. Holding items by unique_ptr keeps
        // their addresses stable when the vector grows.
        items.push_back(std::make_unique<Item>(engine::GameObject::Create(args.Name), args.Name));
        return items.back().get();
    }
    std::vector<std::string> names;
    std::vector<std::unique_ptr<Item>> items;
};

// A fixed start time makes expected restore times exact, such as 13:00 after a 60 minute cooldown.
const engine::DateTime NOON = *engine::DateTime::ParseIso8601("2026-12-27T12:00:00Z");

class RewardTest : public ::testing::Test {
protected:
    // Stores the setup text before Initialize, because the service reads the remote value there
    // and not again later.
    void Start(const std::string& setup) {
        remote->values["rewardServiceSetup"] = setup;
        prefs = std::make_shared<engine::Preferences>(dir.Path());
        bus->DeclareSignal<Core::Signals::AppStateChangeSignal>();
        saving = engine::MakeWith<Core::Services::Saving::SavingService>(bus, prefs);
        saving->Bootstrap().Forget();
        // The arguments follow the order of the service's Uses list. The two nulls are the
        // optional stack navigator and container, so currency grants push no rewards screen here.
        service = engine::MakeWith<RewardService>(
            remote, std::static_pointer_cast<Core::Services::Saving::ISavingService>(saving), customization,
            factory, items, wallet, nullptr, nullptr);
        service->Initialize();
    }
    int Count(const std::vector<RewardType>& types, RewardType type) {
        return static_cast<int>(std::count(types.begin(), types.end(), type));
    }

    // Members are built from top to bottom and destroyed in reverse, so the runtime exists before
    // the other members and outlives them.
    engine::Runtime runtime;
    engine::LogCapture log;
    std::shared_ptr<engine::FakeClock> clock = std::make_shared<engine::FakeClock>(NOON);
    // Must stay below clock, from which it is initialised.
    engine::ClockOverride clockOverride{clock};
    Utils::Testing::TempDir dir;
    std::shared_ptr<engine::Preferences> prefs;
    std::shared_ptr<engine::SignalBus> bus = std::make_shared<engine::SignalBus>();
    std::shared_ptr<Core::Services::Saving::SavingService> saving;
    std::shared_ptr<FakeRemote> remote = std::make_shared<FakeRemote>();
    std::shared_ptr<Testing::FoundItems> customization = std::make_shared<Testing::FoundItems>();
    std::shared_ptr<TrashFactory> factory = std::make_shared<TrashFactory>();
    // Left empty, so no customization item has a template to spawn.
    std::shared_ptr<CustomizationItemsSetConfig> items = std::make_shared<CustomizationItemsSetConfig>();
    std::shared_ptr<Wallet> wallet = std::make_shared<Wallet>();
    std::shared_ptr<RewardService> service;
};

// The chances are ascending thresholds on a roll in [0, largest - 1], clamped to [0.1, 100].
TEST(RewardTypeTest, TheChancesActAsAscendingThresholdsOverASeededRoll) {
    struct Case {
        const char* name;
        std::vector<RewardDropChance> table;
        std::vector<RewardType> exclude;
        // Expected fraction of draws per type; a type missing from this map must not be drawn at
        // all.
        std::map<RewardType, float> shares;
    };
    // In the second case the bound is 99: rolls up to 50 give Trash, the next 30 units
    // HardCurrency and the last 19 SoftCurrency. Its entries are listed out of order, so the
    // shares come out right only if the table gets sorted.
    const Case cases[] = {
        {"one entry of chance 1: the bound 0 is raised to 0.1",
         {{RewardType::HardCurrency, 1}},
         {},
         {{RewardType::HardCurrency, 1.0f}}},
        {"50 / 80 / 100 over [0, 99]",
         {{RewardType::SoftCurrency, 100}, {RewardType::Trash, 50}, {RewardType::HardCurrency, 80}},
         {},
         {{RewardType::Trash, 50 / 99.0f},
          {RewardType::HardCurrency, 30 / 99.0f},
          {RewardType::SoftCurrency, 19 / 99.0f}}},
        {"30 / 150: the bound 149 is clamped to 100",
         {{RewardType::Trash, 30}, {RewardType::SoftCurrency, 150}},
         {},
         {{RewardType::Trash, 0.3f}, {RewardType::SoftCurrency, 0.7f}}},
        {"an excluded type is left out",
         {{RewardType::Trash, 50}, {RewardType::Soap, 100}},
         {RewardType::Trash},
         {{RewardType::Soap, 1.0f}}},
        {"a table emptied by the exclusions draws None",
         {{RewardType::Trash, 50}},
         {RewardType::Trash},
         {{RewardType::None, 1.0f}}},
    };
    constexpr int DRAWS = 4000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Seeding again for each case keeps its result independent of the cases before it.
        engine::Random::InitState(7);
        std::map<RewardType, int> counts;
        for (int i = 0; i < DRAWS; ++i) {
            // The exclusion pointer is not null even for an empty list, which then removes
            // nothing.
            ++counts[RewardService::GetRewardType(c.table, &c.exclude)];
        }
        for (const auto& [type, share] : c.shares) {
            // For a share near one half, 4000 draws have a standard deviation of about 0.008, so
            // 0.03 leaves room for nearly four deviations.
            EXPECT_NEAR(counts[type] / static_cast<float>(DRAWS), share, 0.03f) << engine::EnumToString(type);
        }
        int total = 0;
        for (const auto& [type, count] : counts) {
            // Adds up the expected types alone, so the total falls short of DRAWS as soon as an
            // unexpected type is drawn.
            total += c.shares.count(type) ? count : 0;
        }
        EXPECT_EQ(total, DRAWS) << "no other type is drawn";
    }
}

TEST_F(RewardTest, ACooldownRestsInTicksAndMarkingAgainMovesTheSameEntry) {
    Start(R"({"ObjectiveRewardData": [{"ObjectiveType": "Basketball", "CoolDown": 60}]})");
    EXPECT_FALSE(service->IsObjectiveUsed(ObjectiveType::Basketball));
    service->MarkAsUsed(ObjectiveType::Basketball);
    EXPECT_TRUE(service->IsObjectiveUsed(ObjectiveType::Basketball));
    EXPECT_TRUE(service->CheckForCoolDown(ObjectiveType::Basketball));
    // Now 12:59:59, the last second of the rest that began at 12:00.
    clock->AdvanceSeconds(59 * 60 + 59);
    EXPECT_TRUE(service->CheckForCoolDown(ObjectiveType::Basketball));
    // Exactly 13:00:00, where the strict comparison in CheckForCoolDown turns false.
    clock->AdvanceSeconds(1);
    EXPECT_FALSE(service->CheckForCoolDown(ObjectiveType::Basketball)) << "13:00";
    // Moves to 13:30. Marking there with 60 minutes gives 14:30, which is noon plus 150 minutes.
    clock->AdvanceSeconds(30 * 60);
    service->MarkAsUsed(ObjectiveType::Basketball);
    // Asking for the package under the same key shows the data the service changed; a size of 1
    // proves the second marking reused the entry.
    auto package = saving->GetPackage<RewardSystemSavesModel>(RewardSystemSavesModel::SAVE_KEY, {});
    ASSERT_EQ(package->Item().UsedObjectives.size(), 1u);
    EXPECT_EQ(package->Item().UsedObjectives[0].RestoreTime,
              (NOON + engine::TimeSpan::FromMinutes(150)).Ticks())
        << "14:30";
    // Homeless is absent from this setup, so MarkAsUsed returns before writing an entry.
    service->MarkAsUsed(ObjectiveType::Homeless);
    EXPECT_FALSE(service->IsObjectiveUsed(ObjectiveType::Homeless)) << "no setup, nothing recorded";
    EXPECT_FALSE(service->CheckForCoolDown(ObjectiveType::Homeless));
}

// The text fails to decode, so Initialize logs the error and continues with an empty setup. A draw
// then yields None, and marking an objective leaves no trace.
TEST_F(RewardTest, AnUnreadableSetupIsLoggedAndGivesNothing) {
    Start("{not json");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Can't parse setup for RewardService with error: "));
    EXPECT_EQ(service->GetReward(ObjectiveType::Basketball).Type, RewardType::None);
    service->MarkAsUsed(ObjectiveType::Basketball);
    EXPECT_FALSE(service->IsObjectiveUsed(ObjectiveType::Basketball));
}

// Each table has a single entry of chance 1. The roll is at most 0.1, so that entry is certain and
// no seed is needed.
TEST_F(RewardTest, ACurrencyDrawIsGrantedAtOnceAndTrashIsBuiltBlank) {
    Start(R"({"ObjectiveRewardData": [
        {"ObjectiveType": "Basketball", "RewardDropChance": [{"rewardType": "SoftCurrency", "chance": 1}],
         "SoftCurrencyAmount": 25},
        {"ObjectiveType": "Homeless", "RewardDropChance": [{"rewardType": "Trash", "chance": 1}]},
        {"ObjectiveType": "MoneyBank", "RewardDropChance": [{"rewardType": "Food", "chance": 1}]}],
      "Trash": ["Bones"]})");
    const RewardData soft = service->GetReward(ObjectiveType::Basketball);
    EXPECT_EQ(soft.Type, RewardType::SoftCurrency);
    EXPECT_EQ(soft.Reward, nullptr);
    // Key 2 is where the SOFT credit lands; the amount equals the configured SoftCurrencyAmount.
    EXPECT_EQ(wallet->amounts[2], 25);
    const RewardData trash = service->GetReward(ObjectiveType::Homeless);
    EXPECT_EQ(trash.Type, RewardType::Trash);
    ASSERT_NE(trash.Reward, nullptr);
    // The one configured trash kind reaches the factory under its enum name.
    EXPECT_EQ(factory->names, std::vector<std::string>{"Bones"});
    // Food takes the default branch of GetReward: the type comes back without an object, and the
    // wallet stays at 25.
    const RewardData food = service->GetReward(ObjectiveType::MoneyBank);
    EXPECT_EQ(food.Type, RewardType::Food);
    EXPECT_EQ(food.Reward, nullptr);
    EXPECT_EQ(wallet->amounts[2], 25) << "nothing granted";
}

// With Trash excluded, the first draw must give CustomizationItem. Its sole configured item,
// Beret, is already found, so the service redraws with CustomizationItem as the only exclusion,
// and Trash comes out despite the caller's list.
TEST_F(RewardTest, AnExhaustedCustomisationListDrawsAgainWithoutTheCallersExclusions) {
    Start(R"({"ObjectiveRewardData": [{"ObjectiveType": "Basketball",
         "RewardDropChance": [{"rewardType": "CustomizationItem", "chance": 100}, {"rewardType": "Trash", "chance": 100}]}],
      "Trash": ["Sock"], "Customizations": ["Beret", "Beret"]})");
    // Marks Beret as found, which leaves no candidates although the setup names it twice.
    customization->AddCustomizationItem(Customization::CustomizationItemType::Beret);
    const std::vector<RewardType> exclude{RewardType::Trash};
    // Several seeds show that the outcome follows from the exclusions and not from a lucky roll.
    for (int seed = 0; seed < 20; ++seed) {
        engine::Random::InitState(static_cast<std::uint32_t>(seed));
        EXPECT_EQ(service->GetReward(ObjectiveType::Basketball, &exclude).Type, RewardType::Trash);
    }
}

}  // namespace
}  // namespace game::ObjectiveRewardSystem
