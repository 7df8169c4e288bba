/*
 * Runs the driver on a fake platform whose events and metrics are set by the test, and observes
 * the effects through Screen, Time, Application and a component that records its callbacks. The
 * fake has no graphics, so clearing must not happen and a screenshot must fail with a message.
 * Frame numbers in the expectations count from 1, since the first RunFrame makes
 * Time::FrameCount() 1.
 */
#include "engine/platform/PlatformDriver.h"

#include <deque>
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/platform/IPlatform.h"

namespace engine {
namespace {

// A platform whose events and screen the test decides, frame by frame.
class FakePlatform final : public IPlatform {
public:
    // One entry is used up by each poll, so the first belongs to frame 1; once they run out, polls
    // report nothing.
    std::deque<std::vector<ApplicationEvent>> Events;
    // Wider than high, with a safe area that leaves 10 pixels free at both the top and the bottom.
    ScreenMetrics Metrics{300, 200, 120.0f, 0.0f, 10.0f, 300.0f, 180.0f};
    int Presented = 0;
    int Cleared = 0;

    float BeginFrame() override { return 0.1f; }
    std::vector<ApplicationEvent> PollEvents() override {
        if (Events.empty()) {
            return {};
        }
        auto events = Events.front();
        Events.pop_front();
        return events;
    }
    ScreenMetrics Screen() const override { return Metrics; }
    bool HasGraphics() const override { return false; }
    void BeginDraw(const Color&) override { ++Cleared; }
    Image ReadPixels() const override { throw std::logic_error("no graphics"); }
    void Present() override { ++Presented; }
};

// Each notification is kept with the frame it arrived on, so tests can check timing as well as
// values.
struct Seen {
    std::vector<std::pair<std::int64_t, bool>> Focus;
    std::vector<std::pair<std::int64_t, bool>> Pause;
    int Quits = 0;
};

class Watcher : public Component {
    ENGINE_COMPONENT(Watcher)

public:
    explicit Watcher(Seen& seen) : _seen(seen) {}
    void OnApplicationFocus(bool focus) override { _seen.Focus.emplace_back(Time::FrameCount(), focus); }
    void OnApplicationPause(bool paused) override { _seen.Pause.emplace_back(Time::FrameCount(), paused); }
    void OnApplicationQuit() override { ++_seen.Quits; }

private:
    Seen& _seen;
};

// The runtime and the platform are declared before the driver because it keeps references to both:
// they are built first and destroyed after it.
class PlatformDriverTest : public ::testing::Test {
protected:
    PlatformDriverTest() : _driver(_runtime, _platform) {
        GameObject::Create("Watcher").AddComponent<Watcher>(_seen);
    }

    Runtime _runtime;
    FakePlatform _platform;
    PlatformDriver _driver;
    Seen _seen;
};

TEST_F(PlatformDriverTest, FramesUseThePlatformTimeAndReachTheScreen) {
    EXPECT_EQ(Screen::Width(), 300);  // known before the first frame
    _driver.RunFrame();
    _driver.RunFrame();
    EXPECT_EQ(Time::FrameCount(), 2);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.1f);
    EXPECT_EQ(_platform.Presented, 2);
    EXPECT_EQ(_platform.Cleared, 0);  // no graphics, nothing to clear
    EXPECT_EQ(Screen::Height(), 200);
    EXPECT_FLOAT_EQ(Screen::Dpi(), 120.0f);
    EXPECT_FLOAT_EQ(Screen::SafeArea().y, 10.0f);
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::LandscapeLeft);

    // Now higher than wide, so the next poll must change both the size and the orientation.
    _platform.Metrics = {200, 400, 120.0f, 0.0f, 0.0f, 200.0f, 400.0f};
    _driver.RunFrame();
    EXPECT_EQ(Screen::Width(), 200);
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::Portrait);
}

TEST_F(PlatformDriverTest, FocusAndPauseReachComponentsOnTheirFrame) {
    using Kind = ApplicationEvent::Kind;
    // The four entries belong to frames 1 to 4; the first is empty to show that nothing arrives
    // early.
    _platform.Events = {
        {}, {{Kind::Pause, true}, {Kind::Focus, false}}, {{Kind::Focus, true}}, {{Kind::Pause, false}}};
    // Shares frame 4 with the platform's own end of pause, so both sources have to be delivered in
    // the same poll.
    _driver.ScheduleEvent(4, {Kind::Focus, false});
    // The fifth frame has no events and shows that the one scheduled for frame 4 is not repeated.
    for (int i = 0; i < 5; ++i) {
        _driver.RunFrame();
    }
    EXPECT_EQ(_seen.Pause, (std::vector<std::pair<std::int64_t, bool>>{{2, true}, {4, false}}));
    EXPECT_EQ(_seen.Focus, (std::vector<std::pair<std::int64_t, bool>>{{2, false}, {3, true}, {4, false}}));
    EXPECT_FALSE(Application::IsFocused());
    EXPECT_FALSE(_driver.QuitRequested());
}

TEST_F(PlatformDriverTest, QuitFromThePlatformOrTheGameEndsTheRunOnce) {
    _platform.Events = {{}, {{ApplicationEvent::Kind::Quit, true}}};
    _driver.RunFrame();
    EXPECT_FALSE(_driver.QuitRequested());
    _driver.RunFrame();
    EXPECT_TRUE(_driver.QuitRequested());
    EXPECT_EQ(_seen.Quits, 0);  // the owner decides when the application quits
    _driver.Quit();
    // The second call must have no effect, which the count of 1 below confirms.
    _driver.Quit();
    EXPECT_EQ(_seen.Quits, 1);
}

TEST(PlatformDriver, TheGameAskingToQuitEndsTheRun) {
    Runtime runtime;
    FakePlatform platform;
    PlatformDriver driver(runtime, platform);
    driver.RunFrame();
    EXPECT_FALSE(driver.QuitRequested());
    // Takes effect without another frame, because QuitRequested asks Application directly.
    Application::Quit();
    EXPECT_TRUE(driver.QuitRequested());
}

TEST_F(PlatformDriverTest, AScreenshotWithoutGraphicsIsReportedNotWritten) {
    LogCapture log;
    _driver.ScheduleScreenshot(1, "never.png");
    _driver.RunFrame();
    EXPECT_FALSE(_driver.ScreenshotWritten());
    // This is the text of the exception thrown by the fake's ReadPixels; it has replaced the
    // reason set when the screenshot was scheduled.
    EXPECT_EQ(_driver.ScreenshotError(), "no graphics");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Screenshot not written"));
}

}  // namespace
}  // namespace engine
