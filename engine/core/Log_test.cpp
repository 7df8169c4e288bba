/*
 * Tests the text and level that reach a sink, and how nested captures start and stop recording.
 * Both tests read the log back through LogCapture.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/LogCapture.h"

namespace engine {
namespace {

TEST(Log, LevelsFormattingAndExceptions) {
    LogCapture capture;
    Log::Info("literal {0} stays");  // one argument: written as is
    Log::Warning("Apply {0}s CoolDown ", 2.5f);
    Log::Error("There is not enough currency : {0}", 10);
    Log::Exception(std::runtime_error("broken"), "SavingService.Save");
    // An int has no what(), so this takes the fallback branch for foreign exception types.
    try {
        throw 42;
    } catch (...) {
        Log::Exception(std::current_exception());
    }
    const auto entries = capture.Entries();
    // Five calls give five entries, in call order, so the indices below match the calls above.
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0].message, "literal {0} stays");
    EXPECT_EQ(entries[1].level, LogLevel::Warning);
    EXPECT_EQ(entries[1].message, "Apply 2.5s CoolDown ");
    EXPECT_EQ(entries[2].message, "There is not enough currency : 10");
    EXPECT_EQ(entries[3].level, LogLevel::Exception);
    EXPECT_EQ(entries[3].message, "SavingService.Save: broken");
    EXPECT_EQ(entries[4].message, "unknown exception");
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    EXPECT_FALSE(Log::StderrEnabled());  // muted while capturing
}

TEST(Log, CaptureEndsWithItsScope) {
    {
        LogCapture outer;
        {
            // Passing false leaves the stderr setting alone; the outer capture has already muted
            // it.
            LogCapture inner(false);
            Log::Info("both");
            EXPECT_TRUE(inner.Contains("both"));
        }
        Log::Info("outer only");
        EXPECT_TRUE(outer.Contains("both"));
        EXPECT_TRUE(outer.Contains(LogLevel::Info, "outer only"));
    }
    // The outer capture did the muting, so its destructor turns stderr back on.
    EXPECT_TRUE(Log::StderrEnabled());
}

}  // namespace
}  // namespace engine
