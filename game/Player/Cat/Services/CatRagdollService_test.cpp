/*
 * Records which actions run, and in which order, in one string, covering priority, single use and
 * disposal.
 */
#include "game/Player/Cat/Services/CatRagdollService.h"

#include <gtest/gtest.h>

#include <string>

namespace game::Cat {
namespace {

TEST(CatRagdollServiceTest, EachDisconnectRunsThePendingCommandOfHighestPriorityOnce) {
    CatRagdollService service;
    service.Initialize();
    std::string ran;
    service.SetDisconnectCommand({1, [&] { ran += "low "; }});
    service.SetDisconnectCommand({5, [&] { ran += "high "; }});
    service.SetDisconnectCommand({5, [&] { ran += "equal "; }});
    service.DisconnectRbObject().Execute();
    // Nothing is pending any more, so "high " is not added twice.
    service.DisconnectRbObject().Execute();
    EXPECT_EQ(ran, "high ");
    // With nothing pending even priority 0 is kept, so only the missing subscription stops it from
    // running.
    service.SetDisconnectCommand({0, [&] { ran += "next "; }});
    service.Dispose();
    service.DisconnectRbObject().Execute();
    EXPECT_EQ(ran, "high ") << "no subscription after disposal";
}

}  // namespace
}  // namespace game::Cat
