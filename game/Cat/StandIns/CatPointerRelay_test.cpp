/*
 * Drives a cat test scene with scripted pointer input on a headless platform and checks what the
 * cat does in response. Each test parses its script into the platform settings before the platform
 * is built from them, then joins the scene's runtime and the platform in a driver and runs a fixed
 * number of frames. The outcome is read from the scene: the recorded state transitions and, for
 * the throw, the cat's final position.
 */
#include "game/Cat/StandIns/CatPointerRelay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/PointerScript.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/PlatformDriver.h"
#include "game/Cat/Testing/CatTestScene.h"

namespace game::Cat {
namespace {

// A scripted press on the cat's body, a pull straight up, a quick move to the right and the release, on
// the default headless screen of 540 x 960 with the stage's camera.
constexpr const char* THROW = R"(
{"frame": 40, "type": "down", "x": 270, "y": 480}
{"frame": 41, "type": "move", "x": 270, "y": 520}
{"frame": 42, "type": "move", "x": 270, "y": 560}
{"frame": 43, "type": "move", "x": 270, "y": 600}
{"frame": 44, "type": "move", "x": 270, "y": 640}
{"frame": 45, "type": "move", "x": 270, "y": 680}
{"frame": 46, "type": "move", "x": 270, "y": 720}
{"frame": 47, "type": "move", "x": 270, "y": 760}
{"frame": 48, "type": "move", "x": 300, "y": 760}
{"frame": 49, "type": "move", "x": 330, "y": 760}
{"frame": 50, "type": "move", "x": 360, "y": 760}
{"frame": 51, "type": "move", "x": 390, "y": 760}
{"frame": 52, "type": "move", "x": 420, "y": 760}
{"frame": 53, "type": "up", "x": 420, "y": 760}
)";

TEST(CatPointerRelayTest, AScriptedPressDragAndReleaseOnTheCatThrowsIt) {
    engine::HeadlessPlatformSettings settings;
    settings.Script = engine::PointerScript::Parse(THROW);
    engine::HeadlessPlatform platform(settings);
    Testing::CatTestScene scene;
    engine::PlatformDriver driver(scene.runtime, platform);
    // Runs 240 frames; the script releases at frame 53, so over 180 frames remain for the fall,
    // the landing and the return to idle.
    for (int i = 0; i < 60 * 4; ++i) {
        driver.RunFrame();
    }
    // The whole list is compared, so an extra or repeated state fails the test just as a wrong
    // order does.
    EXPECT_EQ(scene.transitions,
              (std::vector<std::string>{"CatPullState", "CatDragState", "CatFallState", "CatIdleState"}));
    EXPECT_GT(scene.cat->GetTransform().Position().x, 0.5f) << "thrown to the right";
    EXPECT_NEAR(scene.cat->GetTransform().Position().y, 0.0f, 0.02f) << "standing on the floor";
}

TEST(CatPointerRelayTest, APressBesideTheCatHoldsNothing) {
    engine::HeadlessPlatformSettings settings;
    // Pressing at x 60 is 210 pixels left of the x 270 that hits the cat in the throw test.
    settings.Script = engine::PointerScript::Parse(R"(
{"frame": 5, "type": "down", "x": 60, "y": 800}
{"frame": 6, "type": "move", "x": 90, "y": 820}
{"frame": 8, "type": "up", "x": 90, "y": 820})");
    engine::HeadlessPlatform platform(settings);
    Testing::CatTestScene scene;
    engine::PlatformDriver driver(scene.runtime, platform);
    for (int i = 0; i < 20; ++i) {
        driver.RunFrame();
    }
    EXPECT_TRUE(scene.transitions.empty());
}

}  // namespace
}  // namespace game::Cat
