/*
 * Steps the runtime at 60 frames a second and samples the scale, taking the largest value seen as
 * the peak of the pulse. The base is 2, so the default factor of 1.15 should peak at 2.3. A last
 * test covers ImageRotation, the other endless tween of this namespace.
 */
#include "game/Hud/UI/Components/Rotator/ButtonScaleAnimation.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/Hud/UI/Components/Rotator/ImageRotation.h"

namespace game::UI::Components::Rotator {
namespace {

class PulseTest : public ::testing::Test {
protected:
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            _runtime.Frame(1.0f / 60.0f);
        }
    }
    ButtonScaleAnimation& Make() {
        engine::GameObject& object = engine::GameObject::Create("Pulse");
        object.GetTransform().SetLocalScale({2, 2, 2});
        return object.AddComponent<ButtonScaleAnimation>();
    }
    static float Scale(const ButtonScaleAnimation& pulse) { return pulse.GetTransform().LocalScale().x; }

    engine::Runtime _runtime;
};

TEST_F(PulseTest, PulsesFromStartAroundItsRestingScale) {
    ButtonScaleAnimation& pulse = Make();
    Frames(1);
    EXPECT_TRUE(pulse.IsPulsing());
    float largest = 0;
    // Sixty frames are 1 s, longer than one full 0.6 s pulse, so the peak is certain to be
    // sampled.
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        largest = std::max(largest, Scale(pulse));
        EXPECT_GE(Scale(pulse), 2.0f - 1e-4f);
    }
    EXPECT_NEAR(largest, 2.3f, 0.01f) << "up to 1.15 times the base";
}

TEST_F(PulseTest, RestartingMidPulseKeepsTheBase) {
    ButtonScaleAnimation& pulse = Make();
    Frames(10);  // well into the rise
    // Halfway through the 0.3 s rise the OutSine ease has covered about 0.71 of the way, giving
    // roughly 2.21.
    ASSERT_GT(Scale(pulse), 2.1f);
    pulse.StartPulseAnimation();
    // Restarting twice mid-pulse would compound any error: a base taken at about 2.2 would already
    // peak above 2.5.
    pulse.StartPulseAnimation();
    float largest = 0;
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        largest = std::max(largest, Scale(pulse));
    }
    EXPECT_NEAR(largest, 2.3f, 0.01f) << "the button does not grow from restarts";

    Frames(10);
    // About 130 frames, or 2.17 s, after the restart the pulse is some 0.37 s into its cycle, well
    // away from the base, so the return to 2 is the work of the stop.
    pulse.StopPulseAnimation(false);
    EXPECT_FLOAT_EQ(Scale(pulse), 2.0f) << "stopping returns to the base even without a reset";
    EXPECT_FALSE(pulse.IsPulsing());
    Frames(30);
    EXPECT_FLOAT_EQ(Scale(pulse), 2.0f);
}

TEST_F(PulseTest, AResetBeforeAnyPulseKeepsTheRestingScale) {
    ButtonScaleAnimation& pulse = Make();
    pulse.StopPulseAnimation(true);  // before its first frame: nothing has pulsed yet
    EXPECT_FLOAT_EQ(Scale(pulse), 2.0f);
}

TEST(ImageRotationTest, TurnsAboutItsZAxisAtItsSpeed) {
    engine::Runtime runtime;
    engine::GameObject& object = engine::GameObject::Create("Spinner");
    object.AddComponent<ImageRotation>();
    runtime.Frame(1.0f / 60.0f);  // starts the rotation
    for (int i = 0; i < 60; ++i) {
        runtime.Frame(1.0f / 60.0f);
    }
    const engine::Vector3 euler = object.GetTransform().LocalEulerAngles();
    // The tolerance of 2 degrees allows for one frame more or less, which is 1.5 degrees at this
    // speed.
    EXPECT_NEAR(euler.z, 90.0f, 2.0f) << "a quarter turn a second";
    EXPECT_NEAR(euler.x, 0.0f, 1e-3f);
}

}  // namespace
}  // namespace game::UI::Components::Rotator
