#include "game/Utils/CameraShake/Shaker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/CancellationTokenSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/json/JsonCodec.h"
#include "engine/json/JsonValue.h"

namespace game::Utils::CameraShake {
namespace {

constexpr float FRAME = 0.02f;

class ShakerTest : public ::testing::Test {
protected:
    ShakerTest() {
        engine::Random::InitState(7);
        camera.GetTransform().SetLocalPosition(START);
    }
    void Run(float seconds) {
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
        return z > 180.0f ? z - 360.0f : z;
    }

    static constexpr engine::Vector3 START{1, 2, -10};
    engine::Runtime runtime;
    engine::GameObject& camera = engine::GameObject::Create("Main Camera");
    Shaker& shaker = camera.AddComponent<Shaker>();
};

TEST_F(ShakerTest, AShakeThatEndsLeavesExactlyTheStartPosition) {
    engine::Task<> task = shaker.Shake(0.5f, 3.0f, 10, {});
    Run(0.2f);
    EXPECT_NE(camera.GetTransform().LocalPosition(), START);
    Run(0.4f);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(camera.GetTransform().LocalPosition(), START);
}

TEST_F(ShakerTest, ANewShakeReturnsToThePositionItFoundNotToTheOneBeforeTheFirst) {
    engine::Task<> first = shaker.Shake(1.0f, 3.0f, 10, {});
    Run(0.1f);
    const engine::Vector3 displaced = camera.GetTransform().LocalPosition();
    ASSERT_NE(displaced, START);

    engine::Task<> second = shaker.Shake(0.3f, 1.0f, 10, {});
    EXPECT_TRUE(first.IsCompletedSuccessfully()) << "the replaced shake's wait ends";
    Run(0.5f);
    EXPECT_TRUE(second.IsCompletedSuccessfully());
    EXPECT_EQ(camera.GetTransform().LocalPosition(), displaced);
}

TEST_F(ShakerTest, CancellingStopsAtOnceResetsAndCompletesNormally) {
    engine::CancellationTokenSource cts;
    engine::Task<> task = shaker.Shake(1.0f, 3.0f, 10, cts.Token());
    Run(0.1f);
    ASSERT_NE(camera.GetTransform().LocalPosition(), START);
    cts.Cancel();
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(camera.GetTransform().LocalPosition(), START);
    Run(0.2f);
    EXPECT_EQ(camera.GetTransform().LocalPosition(), START);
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
    Run(0.2f);
    EXPECT_FALSE(task.IsCompleted());
    EXPECT_LE((camera.GetTransform().LocalPosition() - START).Magnitude(), 0.5f * std::sqrt(3.0f) + 1e-4f);
    Run(0.3f);
    EXPECT_TRUE(task.IsCompleted());
}

TEST_F(ShakerTest, TheShippedValuesShakeTheCameraBriefly) {
    const char* source = std::getenv("CATGAME_SOURCE_DIR");
    std::ifstream file(std::filesystem::path(source ? source : ".") / "content" / "configs" /
                       "ShakerConfig.json");
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(text.empty());
    shaker.Configure(engine::JsonCodec::Decode<ShakerConfig>(text));
    EXPECT_GT(shaker.ShakeDuration(), 0.0f);
    EXPECT_LT(shaker.ShakeDuration(), 1.0f);
    EXPECT_LT(shaker.Strength(), 1.0f);
    EXPECT_EQ(shaker.Randomness(), 90.0f);
    EXPECT_EQ(shaker.OffsetRotation(), 3.0f);
    engine::Task<> task = shaker.Shake(engine::CancellationToken::None());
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
    shaker.AddFluctuation(1.0f);
    Frames(3);
    EXPECT_GT(Roll(), 3.0f) << "the second rolls on from +3";
    Frames(30);
    EXPECT_NEAR(Roll(), 3.0f, 1e-3f) << "and leaves the camera tilted";
}

TEST_F(ShakerTest, DestroyingTheShakerStopsItsShakeWhereItIs) {
    engine::Task<> task = shaker.Shake(1.0f, 3.0f, 10, {});
    shaker.AddFluctuation(1.0f);
    Run(0.1f);
    engine::Object::Destroy(camera);
    runtime.Frame(FRAME);
    EXPECT_TRUE(task.IsCompleted());
    Run(1.0f);
}

}  // namespace
}  // namespace game::Utils::CameraShake
