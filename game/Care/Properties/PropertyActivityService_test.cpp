/*
 * Runs a table of need levels through the service and compares the answers for play, eat and
 * sleep, with a new world for each row so that one emptied need cannot affect the next row.
 */
#include "game/Care/Properties/PropertyActivityService.h"

#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "game/Care/Properties/Testing_test.h"

namespace game::Properties {
namespace {

TEST(PropertyActivityServiceTest, AnEmptyNeedRefusesTheActivitiesThatNeedIt) {
    engine::LogCapture log;
    struct Case {
        PropertyType need;
        float level;
        bool play, eat, sleep;
    };
    // The 0.0001 row pins the boundary, since nearly empty still passes, and the mood row shows
    // that an empty need outside the lists refuses nothing.
    for (const Case& c : std::vector<Case>{
             {PropertyType::Toilet, 0.0001f, true, true, true},
             {PropertyType::Toilet, 0.0f, false, false, false},
             {PropertyType::Washing, 0.0f, false, false, false},
             {PropertyType::Energy, 0.0f, false, true, true},
             {PropertyType::Satiety, 0.0f, false, true, false},
             {PropertyType::Mood, 0.0f, true, true, true},
         }) {
        Testing::NeedsWorld world;
        world.Start();
        PropertyActivityService activities = engine::ConstructWith<PropertyActivityService>(world.service);
        activities.Initialize();
        // Set after Initialize, so the refusals also prove that the service reads the live level
        // and not a copy taken at start.
        world.service->GetPropertyByType(c.need)->SetLevel(c.level);
        SCOPED_TRACE(ToString(c.need) + " " + std::to_string(c.level));
        EXPECT_EQ(activities.TryUseActivity(ActivityType::Play), c.play);
        EXPECT_EQ(activities.TryUseActivity(ActivityType::Eat), c.eat);
        EXPECT_EQ(activities.TryUseActivity(ActivityType::Sleep), c.sleep);
        EXPECT_TRUE(activities.TryUseActivity(ActivityType::None));
    }
}

}  // namespace
}  // namespace game::Properties
