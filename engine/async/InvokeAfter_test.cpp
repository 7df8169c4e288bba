/*
 * Steps a scheduler by hand, so the delay is tested without real waiting.
 */
#include "engine/async/InvokeAfter.h"

#include <gtest/gtest.h>

#include "engine/async/TaskScheduler.h"
#include "engine/core/Lifetime.h"

namespace engine {
namespace {

TEST(InvokeAfter, CallsAfterTheDelayUnlessItsOwnerEndsFirst) {
    TaskScheduler scheduler;
    TaskScheduler::Scope scope(scheduler);
    int called = 0;
    auto kept = std::make_unique<Lifetime>();
    auto ended = std::make_unique<Lifetime>();
    // Adding 1 and 10 lets the sum show which call ran: 1 means the kept one alone, 11 would mean
    // both.
    InvokeAfter(kept->Token(), 0.3f, [&] { called += 1; });
    InvokeAfter(ended->Token(), 0.3f, [&] { called += 10; });
    scheduler.RunFrame(0.1f);
    scheduler.RunFrame(0.1f);
    ended.reset();  // its owner goes: the call goes with it
    EXPECT_EQ(called, 0);
    scheduler.RunFrame(0.1f);
    EXPECT_EQ(called, 1);
    // One more frame shows that the call does not repeat.
    scheduler.RunFrame(0.1f);
    EXPECT_EQ(called, 1);
}

}  // namespace
}  // namespace engine
