/*
 * Plays every listed haptic pattern and checks the name in the log line, then checks that the
 * static on/off switch suppresses playing.
 */
#include "vendors/haptics/Haptics.h"

#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"

namespace vendors::haptics {
namespace {

TEST(Haptics, PlaysTheNinePatternsByNameUnlessSwitchedOff) {
    engine::LogCapture log;
    const std::pair<HapticPattern, const char*> patterns[] = {
        {HapticPattern::Selection, "Selection"},     {HapticPattern::Success, "Success"},
        {HapticPattern::Warning, "Warning"},         {HapticPattern::Failure, "Failure"},
        {HapticPattern::LightImpact, "LightImpact"}, {HapticPattern::MediumImpact, "MediumImpact"},
        {HapticPattern::HeavyImpact, "HeavyImpact"}, {HapticPattern::RigidImpact, "RigidImpact"},
        {HapticPattern::SoftImpact, "SoftImpact"},
    };
    Haptics::SetHapticsActive(true);
    for (const auto& [pattern, name] : patterns) {
        EXPECT_EQ(ToString(pattern), name);
        Haptics::Play(pattern);
        EXPECT_TRUE(log.Contains(std::string("Haptics: play ") + name +
                                 " (fallback vibration False, gamepad rumble False)"));
    }

    Haptics::SetHapticsActive(false);
    EXPECT_FALSE(Haptics::IsHapticsActive());
    // Drops the play lines logged by the loop above, which would otherwise make the check for no
    // "Haptics: play" fail.
    log.Clear();
    Haptics::Play(HapticPattern::HeavyImpact);
    EXPECT_TRUE(log.Contains("HeavyImpact not played (haptics off)"));
    EXPECT_FALSE(log.Contains("Haptics: play"));
    // The switch is static and outlives this test, so it is turned back on for whatever runs next
    // in the process.
    Haptics::SetHapticsActive(true);
}

}  // namespace
}  // namespace vendors::haptics
