/*
 * Runs the care commands against a NeedsWorld whose provider, service and remote configuration are
 * bound into a container, where the commands look them up. Changes a command makes are therefore
 * seen through the same world the tests read. The tests cover the restriction check on both sides
 * of its threshold, sleep modifiers added and removed again, and a sleep list that does not
 * decode.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/LogCapture.h"
#include "engine/di/DiContainer.h"
#include "game/Care/Commands/CheckPropertyLevel.h"
#include "game/Care/Commands/FallAsleep.h"
#include "game/Care/Commands/WakeUp.h"
#include "game/Care/Properties/EnergyProperty.h"
#include "game/Care/Properties/IModifierByTime.h"
#include "game/Care/Properties/ModifiersTags.h"
#include "game/Care/Properties/MoodProperty.h"
#include "game/Care/Properties/Testing_test.h"

namespace game::Commands::Gameplay {
namespace {

using Properties::PropertyRestriction;
using Properties::PropertyType;
using Properties::RestrictionRuleType;

class GameplayCommandsTest : public ::testing::Test {
protected:
    GameplayCommandsTest() {
        _world.Start();
        _container.BindInstance<Properties::IPropertiesProvider>(_world.provider);
        _container.BindInstance<Properties::IPropertiesService>(_world.service);
        _container.BindInstance<Core::Services::RemoteConfig::IRemoteConfigService>(_world.remote);
    }
    // Whether the check passes; a failure must say "Property level not valid".
    bool Check(PropertyRestriction restriction) {
        // A fresh command each time, holding its own copy of the restriction.
        auto command = Utils::Commands::Command::Create<CheckPropertyLevel>(
            _container, std::make_shared<PropertyRestriction>(restriction));
        try {
            // Execute throws before returning a task, so the failure is caught here without
            // awaiting anything.
            return command->Execute().IsCompletedSuccessfully();
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "Property level not valid");
            return false;
        }
    }
    std::size_t Sleeping() {
        return _world.service->GetPropertyModifiers({Properties::ModifiersTags::Sleeping}).size();
    }

    // Declared first, so it is built before the world and outlives both it and the container.
    engine::LogCapture _log;
    Properties::Testing::NeedsWorld _world;
    engine::DiContainer _container;
};

TEST_F(GameplayCommandsTest, ARestrictionFailsOnTheSideItNames) {
    struct Case {
        PropertyType type;
        // A percentage; the need below is a fraction, so 90 stands against 0.9.
        float level;
        RestrictionRuleType rule;
        float need;
        bool passes;
    };
    for (const Case& c : std::vector<Case>{
             {PropertyType::Energy, 90, RestrictionRuleType::Greater, 0.95f, false},
             {PropertyType::Energy, 90, RestrictionRuleType::Greater, 0.9f, true},
             {PropertyType::Energy, 20, RestrictionRuleType::Less, 0.2f, true},
             {PropertyType::Energy, 20, RestrictionRuleType::Less, 0.19f, false},
             {PropertyType::Mood, 50, RestrictionRuleType::Less, 0.8f, true},
             {PropertyType::Washing, 50, RestrictionRuleType::Greater, 0.8f, false},
             {PropertyType::Toilet, 50, RestrictionRuleType::Less, 0.8f, false},
             {PropertyType::Toilet, 50, RestrictionRuleType::Greater, 0.2f, false},
         }) {
        // The toilet rows leave the level unset: the check fails for them whatever it is.
        if (c.type != PropertyType::Toilet) {
            _world.service->GetPropertyByType(c.type)->SetLevel(c.need);
        }
        EXPECT_EQ(Check({c.type, c.level, c.rule}), c.passes) << ToString(c.type) << " " << c.level << " " << c.need;
    }
    // Hygiene is looked up by its own class: the mean of toilet 0.6 and washing 0.8.
    EXPECT_TRUE(Check({PropertyType::Hygiene, 70, RestrictionRuleType::Less}));
    // 0.71 is above the mean of 0.7, so Less fails; 0.70 just passes.
    EXPECT_FALSE(Check({PropertyType::Hygiene, 71, RestrictionRuleType::Less}));
}

TEST_F(GameplayCommandsTest, FallingAsleepAddsTheListedSleepModifiersAndOneWakeUpRemovesThemAll) {
    // Energy and mood lead the list; FallAsleep drops the last two entries, so one run adds two
    // modifiers.
    _world.remote->values["sleepBySecondImpact"] =
        R"([{"PropertyType":3,"Impact":0.5},{"PropertyType":0,"Impact":0.05},{"PropertyType":5,"Impact":1},)"
        R"({"PropertyType":2,"Impact":1}])";
    auto wakeUp = [this] { Utils::Commands::Command::Create<WakeUp>(_container)->Execute().Forget(); };
    wakeUp();  // nothing to remove
    // Five modifiers are there before any sleep; the same count at the end shows that waking
    // removed only the added ones.
    EXPECT_EQ(_world.provider->PropertyModifiers().size(), 5u);

    auto fallAsleep = Utils::Commands::Command::Create<FallAsleep>(_container);
    EXPECT_TRUE(fallAsleep->Execute().IsCompletedSuccessfully());
    // A second run stacks another pair on the first instead of replacing it.
    EXPECT_TRUE(Utils::Commands::Command::Create<FallAsleep>(_container)->Execute().IsCompletedSuccessfully());
    const auto sleeping = _world.service->GetPropertyModifiers(
        {Properties::ModifiersTags::Sleeping, Properties::ModifiersTags::DestroyOnRestart});
    ASSERT_EQ(sleeping.size(), 4u);  // energy and mood, twice; no toilet, no hygiene
    EXPECT_EQ(sleeping[0]->PropertyType(), std::type_index(typeid(Properties::EnergyProperty)));
    // Impact 0.5 is a percentage: 0.5 / 100 = 0.005.
    EXPECT_FLOAT_EQ(dynamic_cast<Properties::IModifierByTime&>(*sleeping[0]).DiffBySecond(), 0.005f);
    EXPECT_EQ(sleeping[1]->PropertyType(), std::type_index(typeid(Properties::MoodProperty)));

    // While asleep energy gains 0.5 % a second beside its base drain.
    _world.Frame(0.02);
    _world.Frame(10);
    // Both energy modifiers count: 2 * 0.005 = 0.01 a second. Ten seconds less the drain give
    // about 0.5997; the 0.02 second frame is left out of the sum.
    EXPECT_NEAR(_world.Level(PropertyType::Energy), 0.5f + 10 * (0.01f - 1 / 36000.0f), 1e-4f);

    wakeUp();
    EXPECT_EQ(Sleeping(), 0u);
    EXPECT_EQ(_world.provider->PropertyModifiers().size(), 5u);
}

TEST_F(GameplayCommandsTest, AnUnreadableSleepListIsLoggedAndAddsNothing) {
    // Cut-off JSON, which must cost only a log entry and not an exception.
    _world.remote->values["sleepBySecondImpact"] = "[{";
    Utils::Commands::Command::Create<FallAsleep>(_container)->Execute().Forget();
    EXPECT_EQ(Sleeping(), 0u);
    EXPECT_TRUE(_log.Contains(engine::LogLevel::Error, "\"sleepBySecondImpact\" does not decode"));
}

}  // namespace
}  // namespace game::Commands::Gameplay
