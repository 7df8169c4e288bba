/*
 * Renders real frames without a window and compares single pixels from before and after an
 * interaction starts. A fake zone registered with the scene's collector triggers the interaction,
 * and the driver then runs the frames that draw it. Where no offscreen graphics can be made, the
 * test is skipped.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "engine/core/LogCapture.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/PlatformDriver.h"
#include "game/GameStateService/Testing_test.h"

namespace game::GameStateService {
namespace {

// Draws the interaction screen over the main screen offscreen and keeps the picture as
// interaction_screen.png in the temporary folder.
TEST(InteractionScreenTest, TheHeaderAndItsCloseButtonAreDrawnOverTheScene) {
    engine::HeadlessPlatformSettings settings;
    settings.Width = 360;
    settings.Height = 640;
    settings.Graphics = true;
    std::unique_ptr<engine::HeadlessPlatform> platform;
    try {
        platform = std::make_unique<engine::HeadlessPlatform>(settings);
    } catch (const std::runtime_error& error) {
        GTEST_SKIP() << "no offscreen graphics: " << error.what();
    }
    engine::LogCapture log;
    // Declared before the scene, so it is destroyed after the collector that holds it.
    Testing::FakeZone zone;
    Testing::GameplayScene scene;
    scene.collector().Register(zone);
    engine::PlatformDriver driver(scene.cat.runtime, *platform);
    auto colourAt = [](const engine::Image& image, int x, int yFromTop) {
        const std::uint32_t pixel = image.PixelAt(x, yFromTop);
        // The top three bytes are red, green and blue: 0x3366CC00 gives {51, 102, 204}.
        return std::array<int, 3>{static_cast<int>(pixel >> 24), static_cast<int>((pixel >> 16) & 0xff),
                                  static_cast<int>((pixel >> 8) & 0xff)};
    };
    for (int i = 0; i < 5; ++i) {
        driver.RunFrame();
    }
    // Taken at the point later read as the header, so a change there comes from the new screen.
    const std::array<int, 3> before = colourAt(platform->ReadPixels(), 100, 30);

    zone.Trigger(std::make_shared<InteractionStateArgs>("game::Test::TestZone"));
    for (int i = 0; i < 5; ++i) {
        driver.RunFrame();
    }
    const engine::Image image = platform->ReadPixels();
    image.SavePng(std::filesystem::temp_directory_path() / "interaction_screen.png");
    ASSERT_NE(scene.Screen(), nullptr);
    const auto bar = colourAt(image, 100, 30);
    EXPECT_NE(bar, before);
    EXPECT_GT(bar[2], bar[0] + 60) << "the blue header";
    // This is the point (324, 36), measured from the right and top edges.
    const auto close = colourAt(image, 360 - 16 - 20, 16 + 20);
    EXPECT_GT(close[0], close[2] + 60) << "the red close button";
    const auto scene_ = colourAt(image, 180, 400);
    EXPECT_NE(scene_, bar) << "the scene shows under the screen";
    zone.Finished(zone);
    scene.collector().Unregister(zone);
}

}  // namespace
}  // namespace game::GameStateService
