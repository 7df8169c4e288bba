/*
 * Checks the level rules of single needs, the computed hygiene need, and lookups in a set of
 * needs. The level cases run from a table, recording each listener call as a (new, old) pair.
 */
#include "game/Care/Properties/IProperty.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/LogCapture.h"
#include "game/Care/Properties/HygieneProperty.h"
#include "game/Care/Properties/MoodProperty.h"
#include "game/Care/Properties/PropertiesSet.h"

namespace game::Properties {
namespace {

TEST(IPropertyTest, LevelChangesClampAndCallListenersOnlyOnRealChanges) {
    struct Case {
        float start;
        bool set;  // SetLevel instead of UpdateLevelValue
        float value;
        float expected;
        std::vector<std::pair<float, float>> calls;
    };
    // In order: clamped at the top, clamped at the bottom with no change, an ordinary step,
    // SetLevel going past the maximum, and a zero step. The two cases that leave the value as it
    // was expect no calls.
    for (const Case& c : std::vector<Case>{
             {0.9f, false, 0.3f, 1.0f, {{1.0f, 0.9f}}},
             {0.0f, false, -0.1f, 0.0f, {}},
             {0.5f, false, 0.25f, 0.75f, {{0.75f, 0.5f}}},
             {0.2f, true, 1.5f, 1.5f, {{1.5f, 0.2f}}},
             {1.0f, false, 0.0f, 1.0f, {}},
         }) {
        MoodProperty mood(c.start);
        std::vector<std::pair<float, float>> calls;
        // Added after construction, so setting the starting level isn't recorded.
        mood.Level().AddOnChangeListener(
            [&calls](const float& n, const float& o) { calls.emplace_back(n, o); });
        if (c.set) {
            mood.SetLevel(c.value);
        } else {
            mood.UpdateLevelValue(c.value);
        }
        EXPECT_FLOAT_EQ(mood.Level().Value(), c.expected) << c.start << " " << c.value;
        // Progress equals the level because the range is [0, 1], even at 1.5.
        EXPECT_FLOAT_EQ(mood.Progress(), c.expected);
        EXPECT_EQ(calls, c.calls) << c.start << " " << c.value;
    }
    // An unclamped level comes back into range with the next update.
    MoodProperty mood(0.2f);
    mood.SetLevel(1.5f);
    // Even a zero diff clamps, bringing 1.5 down to 1.
    mood.UpdateLevelValue(0);
    EXPECT_FLOAT_EQ(mood.Level().Value(), 1.0f);
    EXPECT_EQ(mood.ToString(), "MoodProperty: 1");
}

TEST(IPropertyTest, HygieneIsTheMeanOfToiletAndWashingAndRefusesDirectChanges) {
    // Must exist before the refused update, so that its error is captured.
    engine::LogCapture log;
    auto toilet = std::make_shared<ToiletProperty>(0.2f);
    auto washing = std::make_shared<WashingProperty>(0.6f);
    HygieneProperty hygiene(toilet, washing);
    EXPECT_FLOAT_EQ(hygiene.Level().Value(), 0.4f);
    toilet->UpdateLevelValue(1);
    // Toilet clamps to 1, so the mean is (1 + 0.6) / 2 = 0.8, with no call on hygiene itself.
    EXPECT_FLOAT_EQ(hygiene.Level().Value(), 0.8f);

    hygiene.UpdateLevelValue(-0.5f);
    EXPECT_FLOAT_EQ(hygiene.Level().Value(), 0.8f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Trying to update combined property"));
}

TEST(PropertiesSetTest, LookupsByExactClassAndByTypeAndTheSavedView) {
    auto toilet = std::make_shared<ToiletProperty>(0.5f);
    auto washing = std::make_shared<WashingProperty>(0.5f);
    auto hygiene = std::make_shared<HygieneProperty>(toilet, washing);
    auto mood = std::make_shared<MoodProperty>(0.5f);
    PropertiesSet set;
    set.Add(mood).Add(toilet).Add(washing).Add(hygiene);

    EXPECT_EQ(set.Get<MoodProperty>(), mood);
    EXPECT_EQ(set.Get<HygieneProperty>(), hygiene);
    // A base class matches nothing by class; by type it finds the first need of that type.
    EXPECT_EQ(set.Get<CombinedProperty>(), nullptr);
    EXPECT_EQ(set.Get<IProperty>(), nullptr);
    EXPECT_EQ(set.Get(PropertyType::Hygiene), hygiene);
    EXPECT_EQ(set.Get(PropertyType::Energy), nullptr);
    // Hygiene is left out because it is computed from toilet and washing; the rest keep the order
    // they were added in.
    EXPECT_EQ(set.GetSerializable(), (PropertiesSet::List{mood, toilet, washing}));

    EXPECT_TRUE(set.Remove(mood));
    // A second removal finds nothing and leaves the other three in place.
    EXPECT_FALSE(set.Remove(mood));
    EXPECT_EQ(set.Count(), 3u);
    EXPECT_EQ(set.ToString(), "ToiletProperty: 0.5\nWashingProperty: 0.5\nHygieneProperty: 0.5\n");
}

}  // namespace
}  // namespace game::Properties
