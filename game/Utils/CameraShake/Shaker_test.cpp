/*
 * Drives a shaker on a camera object through simulated frames and checks both the position seen
 * during rendering and the one left between frames. The fixture owns the runtime, and a
 * render-phase hook copies the camera's local position into a field that the tests compare with
 * the start position. Time advances only through the frame helpers, so a check made without a
 * frame in between demands an immediate effect. Further tests cover settings read from JSON, roll
 * fluctuations and destruction in mid-shake.
 */
#include "game/Utils/CameraShake/Shaker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/CancellationTokenSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/json/JsonCodec.h"
#include "engine/json/JsonValue.h"

namespace game::Utils::CameraShake {
namespace {

constexpr float FRAME = 0.02f;

// Members are initialized in declaration order, before the constructor body: the runtime comes
// first, then the camera object, then the shaker added to it.
class ShakerTest : public ::testing::Test {
protected:
    ShakerTest() {
        // A fixed seed makes the random shake repeat from run to run.
        engine::Random::InitState(7);
        camera.GetTransform().SetLocalPosition(START);
        // What the cameras draw: the position during the render phase.
        _probe = runtime.Loop().Add(engine::LoopPhase::Render, engine::LoopOrder::Render,
                                    [this, drawn = engine::Ref<engine::GameObject>(camera)] {
                                        // The destruction test keeps running frames after the
                                        // camera is gone, so the hook must check its reference
                                        // before reading the transform.
                                        if (const engine::GameObject* object = drawn.Get()) {
                                            shown = object->GetTransform().LocalPosition();
                                        }
                                    });
    }
    // The hook captures this, so it is removed before the fixture's fields go away.
    ~ShakerTest() override { _probe.Remove(); }
    void Run(float seconds) {
        // The small tolerance absorbs rounding in the summed time: 0.2 s gives 10 frames of 0.02
        // s, not an 11th when the sum lands just below 0.2.
        for (float t = 0; t < seconds - 1e-4f; t += FRAME) {
            runtime.Frame(FRAME);
        }
    }
    // Frames of 0.05 s, a divisor of the fluctuation's quarters.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            runtime.Frame(0.05f);
        }
    }
    // The roll in (-180, 180].
    float Roll() const {
        const float z = camera.GetTransform().EulerAngles().z;
        // Euler angles may come back as 357 for a roll of -3; subtracting 360 restores the sign.
        return z > 180.0f ? z - 360.0f : z;
    }

    engine::Vector3 Between() const { return camera.GetTransform().LocalPosition(); }

    static constexpr engine::Vector3 START{1, 2, -10};
    engine::Runtime runtime;
    engine::LoopHookHandle _probe;
    engine::Vector3 shown;
    engine::GameObject& camera = engine::GameObject::Create("Main Camera");
    Shaker& shaker = camera.AddComponent<Shaker>();
};

TEST_F(ShakerTest, AShakeIsShownWhileRenderingAndEndsExactlyAtTheStartPosition) {
    engine::Task<> task = shaker.Shake(0.5f, 3.0f, 10, {});
    // Still inside the 0.5 s shake; the later 0.4 s brings the total to 0.6 s, past its end.
    Run(0.2f);
    EXPECT_NE(shown, START) << "the cameras draw the shaken position";
    EXPECT_EQ(Between(), START) << "between frames the transform keeps its own position";
    EXPECT_EQ(shown, START + shaker.Offset());
    Run(0.4f);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(shaker.Offset(), engine::Vector3::zero);
    EXPECT_EQ(shown, START);
    EXPECT_EQ(Between(), START);
}

TEST_F(ShakerTest, AShakeRidesOnWhateverElseMovesTheTransform) {
    // A glide of 2 units in x over the shake (as the camera's return after a drag), then a jump
    // (as a scroll) half-way.
    engine::Task<> task = shaker.Shake(0.5f, 0.2f, 14, {});
    engine::Vector3 rest = START;
    for (int frame = 1; frame <= 40; ++frame) {
        // Frame 12 gives x = 1 + 2 * 12 / 30 = 1.8, and from frame 30 on x stays at 3. The shake
        // itself lasts 25 frames, so the last frames check the position without it.
        rest.x = START.x + 2.0f * std::min(1.0f, static_cast<float>(frame) / 30.0f);
        if (frame == 12) {
            rest.y += 1.0f;
        }
        // Written before every frame, as another mover would do, so the expected rest position
        // differs from the one at the start of the shake.
        camera.GetTransform().SetLocalPosition(rest);
        runtime.Frame(FRAME);
        EXPECT_EQ(Between(), rest) << frame;
        // Each axis may be off by the strength at most, so the distance is bounded by 0.2 *
        // sqrt(3), about 0.346.
        EXPECT_LE((shown - rest).Magnitude(), 0.2f * std::sqrt(3.0f) + 1e-4f) << frame;
    }
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(shown, rest) << "at rest where the other moves put it, not where the shake began";
}

TEST_F(ShakerTest, ANewShakeReplacesTheRunningOneAndNeitherLeavesAnOffset) {
    engine::Task<> first = shaker.Shake(1.0f, 3.0f, 10, {});
    Run(0.1f);
    ASSERT_NE(shown, START);

    engine::Task<> second = shaker.Shake(0.3f, 1.0f, 10, {});
    // No frame has run since the second call, so the first wait has to end inside that call.
    EXPECT_TRUE(first.IsCompletedSuccessfully()) << "the replaced shake's wait ends";
    runtime.Frame(FRAME);
    // The bound is about 1.73, while the first shake's strength of 3 would allow about 5.2.
    EXPECT_LE((shown - START).Magnitude(), std::sqrt(3.0f) + 1e-4f) << "the second shake's strength";
    Run(0.5f);
    EXPECT_TRUE(second.IsCompletedSuccessfully());
    EXPECT_EQ(shown, START);
    EXPECT_EQ(Between(), START);
}

TEST_F(ShakerTest, CancellingStopsAtOnceResetsAndCompletesNormally) {
    engine::CancellationTokenSource cts;
    engine::Task<> task = shaker.Shake(1.0f, 3.0f, 10, cts.Token());
    Run(0.1f);
    ASSERT_NE(shown, START);
    cts.Cancel();
    // Checked before another frame runs: the cancellation itself must resume the wait, and the
    // task must not end as cancelled or failed.
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(shaker.Offset(), engine::Vector3::zero);
    // More frames show that no leftover tween moves the camera again.
    Run(0.2f);
    EXPECT_EQ(shown, START);
    EXPECT_EQ(Between(), START);
}

TEST_F(ShakerTest, TheEditorValuesDriveTheShakeWithoutArguments) {
    EXPECT_EQ(shaker.ShakeDuration(), 0.0f);  // never set: a shake of 0 seconds
    engine::Task<> instant = shaker.Shake(engine::CancellationToken::None());
    Run(2 * FRAME);
    EXPECT_TRUE(instant.IsCompleted());
    EXPECT_EQ(camera.GetTransform().LocalPosition(), START);

    engine::JsonCodec::FromJson(engine::JsonValue::Parse(R"({"_shakeDuration": 0.4, "_strength": 0.5})"),
                                shaker);
    EXPECT_EQ(shaker.ShakeDuration(), 0.4f);
    EXPECT_EQ(shaker.Strength(), 0.5f);
    engine::Task<> task = shaker.Shake(engine::CancellationToken::None());
    // Half of the 0.4 s read from JSON; the later 0.3 s carries the total past the end.
    Run(0.2f);
    EXPECT_FALSE(task.IsCompleted());
    EXPECT_NE(shown, START);
    EXPECT_LE((shown - START).Magnitude(), 0.5f * std::sqrt(3.0f) + 1e-4f);
    Run(0.3f);
    EXPECT_TRUE(task.IsCompleted());
}

TEST_F(ShakerTest, TheShippedValuesShakeTheCameraBriefly) {
    const char* source = std::getenv("CATGAME_SOURCE_DIR");
    std::ifstream file(std::filesystem::path(source ? source : ".") / "content" / "configs" /
                       "ShakerConfig.json");
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // A file that can't be opened also reads as empty text, so this stops the test before
    // decoding.
    ASSERT_FALSE(text.empty());
    shaker.Configure(engine::JsonCodec::Decode<ShakerConfig>(text));
    EXPECT_GT(shaker.ShakeDuration(), 0.0f);
    EXPECT_LT(shaker.ShakeDuration(), 1.0f);
    EXPECT_LT(shaker.Strength(), 1.0f);
    EXPECT_EQ(shaker.Randomness(), 90.0f);
    EXPECT_EQ(shaker.OffsetRotation(), 3.0f);
    engine::Task<> task = shaker.Shake(engine::CancellationToken::None());
    // One second is enough because the duration was just checked to be below 1.
    Run(1.0f);
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(camera.GetTransform().LocalPosition(), START);
}

TEST_F(ShakerTest, AFluctuationRollsUpDownAndBack) {
    shaker.AddFluctuation(1.0f);
    Frames(5);  // 0.25 s
    EXPECT_NEAR(Roll(), 3.0f, 1e-3f);
    Frames(10);  // 0.75 s
    EXPECT_NEAR(Roll(), -3.0f, 1e-3f);
    Frames(5);  // 1 s
    EXPECT_NEAR(Roll(), 0.0f, 1e-3f);
}

TEST_F(ShakerTest, OverlappingFluctuationsBothRunAndEndAtTheRollTheSecondStartedFrom) {
    shaker.AddFluctuation(1.0f);
    Frames(5);
    ASSERT_NEAR(Roll(), 3.0f, 1e-3f);
    // Starts at roll 3, so its targets are 6, 0 and finally 3, while the first sequence is on its
    // way to -3.
    shaker.AddFluctuation(1.0f);
    Frames(3);
    EXPECT_GT(Roll(), 3.0f) << "the second rolls on from +3";
    // With the 3 frames before, 1.65 s have passed since the second call. The first sequence ended
    // earlier, so the second's final roll of 3 is what remains.
    Frames(30);
    EXPECT_NEAR(Roll(), 3.0f, 1e-3f) << "and leaves the camera tilted";
}

TEST_F(ShakerTest, DestroyingTheShakerStopsItsShakeWhereItIs) {
    engine::Task<> task = shaker.Shake(1.0f, 3.0f, 10, {});
    shaker.AddFluctuation(1.0f);
    Run(0.1f);
    engine::Object::Destroy(camera);
    // Gives the requested destruction a frame to take effect before the wait is checked.
    runtime.Frame(FRAME);
    EXPECT_TRUE(task.IsCompleted());
    // Nothing is asserted here: running past both durations must simply not touch the destroyed
    // object.
    Run(1.0f);
}

}  // namespace
}  // namespace game::Utils::CameraShake
