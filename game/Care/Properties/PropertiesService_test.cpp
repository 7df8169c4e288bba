/*
 * Drives the service and the provider together through a NeedsWorld, which supplies a settable
 * clock, remote values, saved packages and restarts. Remote and default values are set before
 * Start, which reads them; time then moves by Frame, by the clock or by Restart, and levels are
 * compared with rates worked out by hand. The log is captured too, because fallbacks and skipped
 * steps are reported there. Many expected numbers rest on the usual full drains of 1440 minutes
 * for mood and 600 for energy.
 */
#include "game/Care/Properties/PropertiesService.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/LogCapture.h"
#include "engine/prefs/Preferences.h"
#include "game/Care/Properties/ContinuousEnergyModifier.h"
#include "game/Care/Properties/ContinuousMoodModifier.h"
#include "game/Care/Properties/HygieneProperty.h"
#include "game/Care/Properties/ModifiersTags.h"
#include "game/Care/Properties/Testing_test.h"

namespace game::Properties {
namespace {

using Testing::NeedsWorld;

// Carries both tags: the first stops the auto-sleep catch-up, the second has the service drop the
// modifier at the next start. The rate is a share of the full level per second.
std::shared_ptr<ContinuousEnergyModifier> SleepModifier(float rate) {
    return std::make_shared<ContinuousEnergyModifier>(
        rate, std::vector<std::string>{ModifiersTags::Sleeping, ModifiersTags::DestroyOnRestart});
}

class PropertiesServiceTest : public ::testing::Test {
protected:
    // Declared before the world, so it is constructed first and destroyed last, around the world's
    // whole lifetime.
    engine::LogCapture _log;
    NeedsWorld _world;
};

TEST_F(PropertiesServiceTest, AFirstStartUsesTheInitialLevelsAndDrainsByRealTime) {
    _world.Start();
    EXPECT_FLOAT_EQ(_world.Level(PropertyType::Mood), 0.8f);
    EXPECT_FLOAT_EQ(_world.Level(PropertyType::Satiety), 0.9f);
    EXPECT_FLOAT_EQ(_world.Level(PropertyType::Hygiene), 0.65f);
    ASSERT_EQ(_world.service->GetPropertyModifiers({ModifiersTags::MoodBase}).size(), 1u);
    auto* mood = dynamic_cast<IModifierByTime*>(
        _world.service->GetPropertyModifiers({ModifiersTags::MoodBase})[0].get());
    EXPECT_FLOAT_EQ(mood->DiffBySecond(), -1.0f / 86400.0f);

    _world.Frame(0.016);  // the first frame only notes the time
    EXPECT_FLOAT_EQ(_world.Level(PropertyType::Mood), 0.8f);
    _world.Frame(3600);
    // One hour of 86400 seconds is about 0.0417 for mood; for energy it is 3600 of 36000, or 0.1.
    EXPECT_NEAR(_world.Level(PropertyType::Mood), 0.8f - 0.0417f, 1e-4f);
    EXPECT_NEAR(_world.Level(PropertyType::Energy), 0.5f - 0.1f, 1e-4f);
    // A first run takes no focus handling.
    EXPECT_EQ(_world.bus->SubscriberCount<Core::Signals::AppStateChangeSignal>(), 1u);  // the saving service
}

TEST_F(PropertiesServiceTest, ASavedCatLoadsBackAsTheSameClassesAndCatchesUpTheTimeAway) {
    _world.Start();
    _world.Quit();
    const std::string properties = _world.Stored("Properties");
    // The match is on exact text, which pins the class and field names used in the save format.
    EXPECT_NE(properties.find(R"({"$type":"MoodProperty","level":{"$type":"SavedLevel","Value":0.8}})"),
              std::string::npos)
        << properties;
    EXPECT_EQ(properties.find("HygieneProperty"), std::string::npos);
    const std::string modifiers = _world.Stored("Modifiers");
    // The modifier is written with a copy of its need, which is why loading has to bind it to the
    // live one again.
    EXPECT_NE(modifiers.find(R"("$type":"ContinuousToiletModifier","property":{"$type":"ToiletProperty")"),
              std::string::npos)
        << modifiers;
    EXPECT_NE(modifiers.find(R"("_tags":{"$type":"List<String>","$values":["MT/Toilet_BASE"]})"),
              std::string::npos);

    // The clock is moved here and Restart(0) adds no more time, so the time away is 7200 seconds,
    // or 120 of mood's 1440 minutes.
    _world.clock->AdvanceSeconds(7200);
    _world.Restart(0);
    EXPECT_TRUE(_log.Contains("last session quit time"));
    EXPECT_NEAR(_world.Level(PropertyType::Mood), 0.8f - 120.0f / 1440.0f, 1e-4f);
    PropertiesSet& set = _world.provider->Properties();
    ASSERT_EQ(set.Count(), 6u);
    EXPECT_NE(set.Get<MoodProperty>(), nullptr);
    EXPECT_NE(set.Get<EnergyProperty>(), nullptr);
    EXPECT_NE(set.Get<HygieneProperty>(), nullptr);
    // The base drain is made anew: one per need, bound to the loaded needs.
    ASSERT_EQ(_world.provider->PropertyModifiers().size(), 5u);
    auto mood = std::dynamic_pointer_cast<ContinuousMoodModifier>(
        _world.service->GetPropertyModifiers({ModifiersTags::MoodBase}).at(0));
    ASSERT_NE(mood, nullptr);
    // Pointer equality: the modifier must act on the same object the set returns, not on a decoded
    // copy.
    EXPECT_EQ(mood->Property(), set.Get<MoodProperty>());
    EXPECT_EQ(mood->PrevModifyTime(), 0.0f);
    // The package holds the objects in use: a change is saved at the next focus loss.
    set.Get<MoodProperty>()->SetLevel(0.25f);
    _world.Quit();
    EXPECT_NE(_world.Stored("Properties").find(R"("Value":0.25)"), std::string::npos);
}

TEST_F(PropertiesServiceTest, TheAutoSleepCatchUpCountsTheBaseDrainTwiceAndFollowsTheFocus) {
    _world.remote->values["isAutoSleepOnExit"] = "true";
    // In this record 3 is energy and 2 is hygiene, as the log text checked below shows.
    _world.remote->values["sleepBySecondImpact"] =
        R"([{"PropertyType":3,"Impact":0.01},{"PropertyType":2,"Impact":1}])";
    struct Case {
        float atQuit;
        float expected;
    };
    // Energy loses 3600/36000 = 0.1 in the offline pass, then gains 3600 * (0.0001 - 1/36000) =
    // 0.26. So 0.5 ends at 0.66, while 0.05 is held at 0 first and ends at 0.26, which also pins
    // the order of the two passes.
    for (const Case& c : {Case{0.5f, 0.66f}, Case{0.05f, 0.26f}}) {
        NeedsWorld world;
        world.remote->values = _world.remote->values;
        world.Start();
        // A first run takes no focus handling.
        world.bus->Fire(Core::Signals::AppStateChangeSignal(false));
        world.bus->Fire(Core::Signals::AppStateChangeSignal(true));
        // The first run did not subscribe, so the loss and return of focus leave the level
        // unchanged.
        EXPECT_FLOAT_EQ(world.Level(PropertyType::Energy), 0.5f);
        world.service->GetPropertyByType(PropertyType::Energy)->SetLevel(c.atQuit);
        world.Restart(3600);
        EXPECT_NEAR(world.Level(PropertyType::Energy), c.expected, 1e-4f) << c.atQuit;
        EXPECT_TRUE(_log.Contains("Update Energy by 0.0001\nHygiene by 0.01 for 3600 s"));

        // Back from the background: the catch-up spans the time since the focus loss.
        world.bus->Fire(Core::Signals::AppStateChangeSignal(false));
        world.clock->AdvanceSeconds(600);
        world.bus->Fire(Core::Signals::AppStateChangeSignal(true));
        // No frame runs in between, so the 600 seconds count through the auto-sleep rate alone:
        // about 0.043 more.
        EXPECT_NEAR(world.Level(PropertyType::Energy), c.expected + 600 * (0.0001f - 1 / 36000.0f), 1e-4f);
    }
}

TEST_F(PropertiesServiceTest, SleepModifiersRunOverTheTimeAwayAndAreGoneAfterTheStart) {
    _world.remote->values["isAutoSleepOnExit"] = "true";
    _world.remote->values["sleepBySecondImpact"] = R"([{"PropertyType":3,"Impact":0.01}])";
    _world.Start();
    _world.service->AddPropertyModifier<EnergyProperty>(SleepModifier(0.0002f));
    _world.Restart(1000);
    // The sleep modifier and the base drain both cover the 1000 seconds, giving about 0.672. A
    // further auto-sleep gain of 0.072 would miss the tolerance.
    EXPECT_NEAR(_world.Level(PropertyType::Energy), 0.5f + 1000 * (0.0002f - 1 / 36000.0f), 1e-4f);
    EXPECT_TRUE(_log.Contains(engine::LogLevel::Error,
                              "Abort sleep calculation, since user manually ended session with sleep state"));
    // The catch-up came first and the removal after it, so the energy is kept while the modifier
    // is gone.
    EXPECT_TRUE(_world.service->GetPropertyModifiers({ModifiersTags::DestroyOnRestart}).empty());
    EXPECT_EQ(_world.provider->PropertyModifiers().size(), 5u);
}

TEST_F(PropertiesServiceTest, FillingAndDrainingTimesFollowTheSummedRates) {
    _world.Start();
    engine::DateTime date;
    // Just the base drain acts on energy, so the net rate is negative and there is no filling
    // time; the date is still set to now.
    EXPECT_FALSE(_world.service->TryGetPropertyFillingTime<EnergyProperty>(date));
    EXPECT_EQ(date, engine::DateTime::UtcNow());
    EXPECT_TRUE(_world.service->TryGetPropertyDrainingTime<EnergyProperty>(date));
    // Half a level at 1/36000 per second is 18000 seconds.
    EXPECT_NEAR((date - engine::DateTime::UtcNow()).TotalSeconds(), 0.5 * 36000, 1);

    _world.service->AddPropertyModifier<EnergyProperty>(SleepModifier(0.0002f));
    EXPECT_TRUE(_world.service->TryGetPropertyFillingTime<EnergyProperty>(date));
    // The rates add up to 0.0002 - 1/36000, about 0.0001722, and 0.5 divided by that is 2903.2
    // seconds.
    EXPECT_NEAR((date - engine::DateTime::UtcNow()).TotalSeconds(), 2903.2, 0.5);
    EXPECT_FALSE(_world.service->TryGetPropertyDrainingTime<EnergyProperty>(date));
}

TEST_F(PropertiesServiceTest, ModifiersAreFoundByEveryTagTheyCarry) {
    _world.Start();
    auto first = SleepModifier(0.1f);
    auto second = SleepModifier(0.2f);
    _world.service->AddPropertyModifier<EnergyProperty>(first);
    _world.service->AddPropertyModifier<EnergyProperty>(second);
    EXPECT_EQ(first->Property(), _world.provider->Properties().Get<EnergyProperty>());
    using List = std::vector<std::shared_ptr<IPropertyModifier>>;
    EXPECT_EQ(_world.service->GetPropertyModifiers({ModifiersTags::Sleeping}), (List{first, second}));
    // The tags asked for must all be on one modifier; carrying one of the two is not enough.
    EXPECT_TRUE(
        _world.service->GetPropertyModifiers({ModifiersTags::Sleeping, ModifiersTags::MoodBase}).empty());
    // An empty request matches everything: five base drains and the two added here.
    EXPECT_EQ(_world.service->GetPropertyModifiers({}).size(), 7u);
    EXPECT_TRUE(_world.service->RemovePropertyModifier(first));
    EXPECT_FALSE(_world.service->RemovePropertyModifier(first));

    // -30 percent times 0.5 takes 0.8 to 0.65, and 10 percent times 0.5 takes 0.5 to 0.55.
    _world.service->ApplyPropertiesModifications({{PropertyType::Mood, -30}, {PropertyType::Energy, 10}},
                                                 0.5f);
    EXPECT_NEAR(_world.Level(PropertyType::Mood), 0.65f, 1e-6f);
    EXPECT_NEAR(_world.Level(PropertyType::Energy), 0.55f, 1e-6f);
}

TEST_F(PropertiesServiceTest, BadRemoteRecordsFallBackToTheDefaultsAndBadDurationsDrainNothing) {
    // Mood has a zero and toilet a negative duration, next to three needs that drain fully in 60
    // minutes.
    _world.defaults->propertyDrainDurationData = engine::JsonValue::Parse(
        R"({"MoodFullDrainDuration":0,"SatietyFullDrainDuration":60,"ToiletFullDrainDuration":-5,)"
        R"("WashingFullDrainDuration":60,"EnergyFullDrainDuration":60})");
    _world.defaults->initialPropertyData = engine::JsonValue::Parse(
        R"({"MoodPropertyValue":1,"EnergyPropertyValue":1,"ToiletPropertyValue":1,"WashingPropertyValue":1,)"
        R"("SatietyPropertyValue":1})");
    // One record is broken text and the other is absent; both have to end at the defaults set
    // above.
    _world.remote->values["propertyDrainDurationData"] = "{not json";
    _world.remote->values.erase("initialPropertyData");
    _world.Start();
    EXPECT_TRUE(_log.Contains(engine::LogLevel::Error, "\"propertyDrainDurationData\" does not decode"));
    EXPECT_TRUE(_log.Contains(engine::LogLevel::Error, "\"initialPropertyData\" does not decode"));
    EXPECT_TRUE(_log.Contains(engine::LogLevel::Warning, "of Mood is not a positive number"));
    EXPECT_TRUE(_log.Contains(engine::LogLevel::Warning, "of Toilet is not a positive number"));
    EXPECT_FLOAT_EQ(_world.Level(PropertyType::Toilet), 1.0f);
    EXPECT_TRUE(_world.service->GetPropertyModifiers({ModifiersTags::MoodBase}).empty());
    EXPECT_EQ(_world.provider->PropertyModifiers().size(), 3u);

    // The first frame sets the starting time, the zero-length one must change nothing, and 3600
    // seconds then equal the whole 60-minute drain, taking satiety from 1 to 0.
    _world.Frame(0.02);
    _world.Frame(0);
    _world.Frame(3600);
    EXPECT_FLOAT_EQ(_world.Level(PropertyType::Mood), 1.0f);
    EXPECT_NEAR(_world.Level(PropertyType::Satiety), 0.0f, 1e-5f);
    for (PropertyType type : {PropertyType::Mood, PropertyType::Satiety, PropertyType::Hygiene,
                              PropertyType::Energy, PropertyType::Washing, PropertyType::Toilet}) {
        EXPECT_TRUE(std::isfinite(_world.Level(type))) << ToString(type);
    }
}

// A served initial level that is not a finite number of a float is refused (the defaults asset's record
// is used) and never reaches the saved needs: the next run reads finite levels.
TEST(PropertiesServiceNonFinite, AServedNonFiniteInitialLevelIsRefusedAndNeverSaved) {
    // 1e308 fits a double but not a float, whose largest value is about 3.4e38; -1e39 is out of a
    // float's range on the negative side.
    for (const char* mood : {R"("NaN")", R"("Infinity")", R"("-Infinity")", "1e308", "-1e39"}) {
        SCOPED_TRACE(mood);
        engine::LogCapture log;
        NeedsWorld world;
        world.defaults->initialPropertyData = engine::JsonValue::Parse(
            R"({"MoodPropertyValue":0.4,"EnergyPropertyValue":0.4,"ToiletPropertyValue":0.4,)"
            R"("WashingPropertyValue":0.4,"SatietyPropertyValue":0.4})");
        world.remote->values["initialPropertyData"] =
            std::string(R"({"MoodPropertyValue":)") + mood +
            R"(,"EnergyPropertyValue":0.5,"ToiletPropertyValue":0.6,"WashingPropertyValue":0.7,)"
            R"("SatietyPropertyValue":0.9})";
        world.Start();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"initialPropertyData\" does not decode"));
        EXPECT_FLOAT_EQ(world.Level(PropertyType::Mood), 0.4f);
        // The served 0.5 for energy is valid, yet one bad field rejects the whole record, so the
        // default 0.4 applies.
        EXPECT_FLOAT_EQ(world.Level(PropertyType::Energy), 0.4f);
        world.Quit();
        EXPECT_EQ(world.Stored("Properties").find("NaN"), std::string::npos);
        EXPECT_EQ(world.Stored("Properties").find("Infinity"), std::string::npos);
        world.remote->values.erase("initialPropertyData");
        world.Restart(0);
        for (PropertyType type : {PropertyType::Mood, PropertyType::Satiety, PropertyType::Energy,
                                  PropertyType::Washing, PropertyType::Toilet}) {
            EXPECT_TRUE(std::isfinite(world.Level(type))) << ToString(type);
        }
    }
}

// A saved level that is not finite: the needs start from the initial levels, with a warning and the text
// kept aside; the modifiers' package is still read.
TEST_F(PropertiesServiceTest, ASavedNonFiniteLevelGivesTheInitialLevelsAndIsKeptAside) {
    _world.Start();
    _world.Quit();
    const std::string stored = _world.Stored("Properties");
    const std::string good = R"("Value":0.8)";
    ASSERT_NE(stored.find(good), std::string::npos);
    for (const char* bad : {R"("Value":"NaN")", R"("Value":"Infinity")", R"("Value":1e308)"}) {
        SCOPED_TRACE(bad);
        std::string damaged = stored;
        damaged.replace(damaged.find(good), good.size(), bad);
        {
            // The inner scope ends this Preferences object before the world restarts and reads the
            // changed text.
            engine::Preferences prefs(_world.dir.Path());
            prefs.SetString("savedKeys/Properties", damaged);
            // Removed so that a copy kept aside in an earlier pass cannot satisfy the check below.
            prefs.DeleteKey("savedKeys.broken/Properties");
            ASSERT_TRUE(prefs.Save());
        }
        _log.Clear();
        _world.Restart(0);
        EXPECT_TRUE(_log.Contains(engine::LogLevel::Warning, "package \"Properties\" does not decode"));
        EXPECT_FLOAT_EQ(_world.Level(PropertyType::Mood), 0.8f);
        EXPECT_TRUE(std::isfinite(_world.Level(PropertyType::Energy)));
        EXPECT_EQ(_world.prefs->GetString("savedKeys.broken/Properties"), damaged);
        EXPECT_NE(_world.Stored("Modifiers").find("ContinuousToiletModifier"), std::string::npos);
        _world.Quit();
    }
}

TEST_F(PropertiesServiceTest, TheSubscriberReadsItsOwnDrainRecord) {
    // Set before Start, because the drain record is chosen while the provider parses its config.
    _world.subscription->State.SetValue(true);
    // Mood's 2880 minutes differ from the ordinary 1440, so the rate shows which record was used.
    _world.remote->values["vipPropertyDrainDurationData"] =
        R"({"MoodFullDrainDuration":2880,"SatietyFullDrainDuration":1,"ToiletFullDrainDuration":1,)"
        R"("WashingFullDrainDuration":1,"EnergyFullDrainDuration":1})";
    _world.Start();
    EXPECT_TRUE(_log.Contains("drain key vipPropertyDrainDurationData"));
    auto* mood = dynamic_cast<IModifierByTime*>(
        _world.service->GetPropertyModifiers({ModifiersTags::MoodBase}).at(0).get());
    EXPECT_FLOAT_EQ(mood->DiffBySecond(), -1.0f / (2880 * 60));
}

}  // namespace
}  // namespace game::Properties
