// The real game on the headless platform with offscreen graphics: the debug menu's rewarded advert over
// the simulated mediation SDK, as a player sees it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/PlatformDriver.h"
#include "game/Bootstrap/GameApplication.h"
#include "game/Utils/Testing/TempDir.h"
#include "vendors/ads/AdMediationSdk.h"
#include "vendors/debugconsole/DebugConsole.h"

namespace game::Bootstrap {
namespace {

// Without CATGAME_SOURCE_DIR the path is relative to the working directory, so the test must then
// be started from the source root.
std::filesystem::path ContentRoot() {
    const char* source = std::getenv("CATGAME_SOURCE_DIR");
    return std::filesystem::path(source ? source : ".") / "content";
}

// The newline after each label makes the match exact: counting "rewarded_show" does not pick up a
// "rewarded_shown" entry. An entry adds at most 1, however often it holds the text.
int Count(const engine::LogCapture& log, const std::string& category, const std::string& action) {
    int n = 0;
    const std::string wanted = "<b>Category:</b> " + category + "\n<b>Action:</b> " + action + "\n";
    for (const auto& entry : log.Entries()) {
        n += entry.message.find(wanted) != std::string::npos ? 1 : 0;
    }
    return n;
}

TEST(MonetisationPlayTest, TheDebugMenusRewardedAdvertShowsTheSimulationsPanel) {
    // Declared first and so destroyed last: the folder outlives the log, the runtime, the platform
    // and the game that use it.
    Utils::Testing::TempDir data;
    engine::LogCapture log;
    engine::Runtime runtime;
    engine::Application::SetPersistentDataPath(data.Path().string());
    engine::HeadlessPlatformSettings platformSettings;
    platformSettings.Graphics = true;
    platformSettings.UseFrameClock = true;
    std::unique_ptr<engine::HeadlessPlatform> platform;
    // A machine that cannot create the graphics throws here, which skips the test instead of
    // failing it.
    try {
        platform = std::make_unique<engine::HeadlessPlatform>(platformSettings);
    } catch (const std::exception& e) {
        GTEST_SKIP() << "no offscreen graphics: " << e.what();
    }
    engine::PlatformDriver driver(runtime, *platform);
    GameApplicationSettings settings;
    settings.DataDir = data.Path();
    settings.ContentRoot = ContentRoot();
    auto application = std::make_unique<GameApplication>(settings);
    const auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            driver.RunFrame();
        }
    };
    frames(300);

    // The debug menu of a development build: its "Ads" button.
    auto* console = vendors::debugconsole::DebugConsole::Current();
    ASSERT_NE(console, nullptr);
    console->Initialize();
    console->Open();
    ASSERT_TRUE(console->Press("Ads", "ShowRewarded"));
    console->Close();
    const std::filesystem::path picture = data.Path() / "rewarded.png";
    // Taken from the current count: at frame 1000 the shot is set for frame 1060. The next 60
    // frames lead up to it and 10 more leave room for the file before it is checked.
    driver.ScheduleScreenshot(engine::Time::FrameCount() + 60, picture);
    frames(60);
    auto* sdk = vendors::ads::AdMediationSdk::Current();
    ASSERT_NE(sdk, nullptr);
    EXPECT_TRUE(sdk->IsShowingFullscreenAd());
    frames(10);
    EXPECT_TRUE(driver.ScreenshotWritten()) << driver.ScreenshotError();
    // The picture lies in the temporary folder, so it is copied out when a proof folder is named;
    // an earlier copy there is replaced.
    if (const char* proof = std::getenv("CATGAME_PROOF_DIR")) {
        std::filesystem::copy_file(picture, std::filesystem::path(proof) / "rewarded.png",
                                   std::filesystem::copy_options::overwrite_existing);
    }

    frames(240);  // the simulated advert shows for 3 s, then closes by itself
    EXPECT_FALSE(sdk->IsShowingFullscreenAd());
    // Exactly one of each: a repeated event fails the test just as a missing one does.
    for (const char* action : {"rewarded_show", "rewarded_shown", "rewarded_closed"}) {
        EXPECT_EQ(Count(log, "applovin", action), 1) << action;
    }
    // Only a lower bound, so further impressions logged during the run do not matter.
    EXPECT_GE(Count(log, "ad", "impression"), 1);
    EXPECT_GE(Count(log, "custom_ad", "impression"), 1);
    EXPECT_TRUE(log.Contains("ApplovinAdsAdapter: reward received"));

    // The runtime shuts down while the game object still exists, and the game is released while
    // the driver and platform are still alive.
    runtime.Shutdown();
    driver.Quit();
    application.reset();
}

}  // namespace
}  // namespace game::Bootstrap
