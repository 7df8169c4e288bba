/*
 * Steps simulated time by hand to show that a request made during a cool-down changes nothing.
 */
#include "game/Player/Cat/Services/CatFellService.h"

#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"

namespace game::Cat {
namespace {

TEST(CatFellServiceTest, ARunningCoolDownIsNeitherRestartedNorExtended) {
    engine::Runtime runtime;
    engine::LogCapture log;
    CatFellService service;
    service.ApplyCoolDown(2.0f);
    EXPECT_TRUE(service.OnCoolDown().Value());
    EXPECT_TRUE(log.Contains("Apply 2s CoolDown "));
    for (int i = 0; i < 10; ++i) {
        runtime.Frame(0.1f);
    }
    service.ApplyCoolDown(5.0f);
    // Ten frames have used 1.0 s of the 2 s. Nine more reach 1.9 s, still on cool-down, and the
    // single frame after them reaches 2.0 s.
    for (int i = 0; i < 9; ++i) {
        runtime.Frame(0.1f);
    }
    EXPECT_TRUE(service.OnCoolDown().Value());
    runtime.Frame(0.1f);
    EXPECT_FALSE(service.OnCoolDown().Value()) << "two seconds after the first call";
    EXPECT_TRUE(log.Contains("CoolDown finished"));
}

}  // namespace
}  // namespace game::Cat
