#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/json/JsonCodec.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/Utils/UI/BlinkImage.h"
#include "game/Utils/UI/FluctuationsImage.h"

namespace game::Utils::UI {
namespace {

class ImageAnimationsTest : public ::testing::Test {
protected:
    void Frames(int count, float dt = 0.1f) {
        for (int i = 0; i < count; ++i) {
            runtime.Frame(dt);
        }
    }
    float Roll(const engine::GameObject& go) const {
        const float z = go.GetTransform().EulerAngles().z;
        return z > 180.0f ? z - 360.0f : z;
    }
    engine::Runtime runtime;
    engine::GameObject& canvas = engine::GameObject::Create("Canvas");
};

TEST_F(ImageAnimationsTest, BlinkLoopsTheAlphaBetweenTheMinimumAndOne) {
    canvas.AddComponent<engine::ui::Canvas>();
    engine::GameObject& go = engine::GameObject::Create("Glow", &canvas.GetTransform());
    go.SetActive(false);
    auto& image = go.AddComponent<engine::ui::Image>();
    auto& blink = go.AddComponent<BlinkImage>();
    engine::JsonCodec::DecodeInto(R"({"_minFade": 0.2, "_duration": 2})", blink);
    go.SetActive(true);

    Frames(10);  // starts in the first frame; the first fade takes no time; 1 s: up to 1
    EXPECT_NEAR(image.GetColor().a, 1.0f, 1e-3f);
    Frames(10);  // 2 s: down to the minimum
    EXPECT_NEAR(image.GetColor().a, 0.2f, 1e-3f);
    Frames(10);  // and again
    EXPECT_NEAR(image.GetColor().a, 1.0f, 1e-3f);
}

// The rotations are marked to ignore the time scale, but their sequence follows it, and it decides.
TEST_F(ImageAnimationsTest, FluctuationRocksAroundATiltInGameTime) {
    engine::Random::InitState(3);
    engine::GameObject& go = engine::GameObject::Create("Badge");
    go.GetTransform().SetEulerAngles({0, 0, 20});
    auto& rocking = go.AddComponent<FluctuationsImage>();
    Frames(1);  // starts, and rocks for its first 0.1 s
    const float tilt = rocking.ZRotation();
    EXPECT_GE(tilt, 10.0f);
    EXPECT_LE(tilt, 30.0f);

    Frames(29);  // 3 s
    EXPECT_NEAR(Roll(go), tilt + 15.0f, 0.05f);
    Frames(30);
    EXPECT_NEAR(Roll(go), tilt - 15.0f, 0.05f);

    engine::Time::SetTimeScale(0.0f);
    Frames(15);
    engine::Time::SetTimeScale(1.0f);
    EXPECT_NEAR(Roll(go), tilt - 15.0f, 0.05f);
}

}  // namespace
}  // namespace game::Utils::UI
