/*
 * Runs the slingshot, the egg launcher and the pointer input view against recording services. The
 * fixture fills a container with those services, Spawn makes a weapon from the content folder and
 * injects it before it awakes, and Frames steps the runtime by a fixed 1/60 s. The weapon tests
 * feed InputData by hand, as press, drag and release, and call Execute themselves for the shot.
 * The input view test covers the step before that: pointer events go in, and world points and one
 * Shoot call come out.
 */
#include "game/World/Weapons/SlingshotWeapon/WeaponSlingshot.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/di/DiContainer.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/PlatformDriver.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/rx/ReactiveProperty.h"
#include "game/Player/Cat/CatTapProcessor/ICatTapProcessor.h"
#include "game/Player/InputRelated/InputStateService.h"
#include "game/Utils/ObjectPool/PoolServiceInstaller.h"
#include "game/World/Weapons/PetardWeapon/WeaponSlightshot.h"
#include "game/World/Weapons/WeaponsCommon/WeaponInputView.h"

namespace game::Weapons {
namespace {

using InputRelated::InputData;
using InputRelated::InputTriggerType;

// Keeps plays and resets in one list of strings, so a test can check their order as well as their
// number. The other calls leave no trace, and an animation counts as finished at once.
class RecordingAnimations final : public Cat::ICatAnimationService {
public:
    const engine::IReadOnlyReactiveProperty<bool>& IsBlockSetAnimation() const override {
        return blocked.AsReadOnly();
    }
    void SetCatAnimator(engine::Animator&) override {}
    engine::Task<> SetCatAnimation(Cat::CatAnimation animation, bool) override {
        calls.push_back("play " + engine::EnumToString(animation));
        return engine::Task<>::Completed();
    }
    void SetCatBodyAnimation(Cat::BodyPartType) override {}
    void SetMoveSpeed(float) override {}
    void SetCartMoveSpeed(float) override {}
    void SetCartDirection(float) override {}
    void SetJumpDirection(float) override {}
    void SetJumpTrick(int) override {}
    void SetMoveDirection(bool) override {}
    void SetStopVariant(int) override {}
    void SetStopFromRun(bool) override {}
    void SetCatStretch(float, float) override {}
    void ResetTrigger(Cat::CatAnimation animation) override {
        calls.push_back("reset " + engine::EnumToString(animation));
    }
    void SetBlockState(bool) override {}
    engine::ReactiveProperty<bool> blocked{false};
    std::vector<std::string> calls;
};

// Stands in for the tap processor the container has to supply: hits are ignored, and nothing here
// raises the event.
class QuietTaps final : public Cat::ICatTapProcessor {
public:
    engine::Event<Cat::BodyPartType, bool>& OnHit() override { return hit; }
    void ProcessHit(Cat::BodyPartType) override {}
    void ResetHits() override {}
    engine::Event<Cat::BodyPartType, bool> hit;
};

// Reports an active weapon from the start and counts the Shoot calls, so a test can tell which
// pointer event fired.
class CountingWeapons final : public IWeaponService {
public:
    const engine::IReadOnlyReactiveProperty<bool>& IsWeaponActive() const override {
        return active.AsReadOnly();
    }
    void Shoot() override { ++shots; }
    engine::ReactiveProperty<bool> active{true};
    int shots = 0;
};

// The shipped weapons, injected with recording services.
class ShippedWeaponTest : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    // Everything a weapon is injected with has to be bound here, before a test calls Spawn. The
    // fixed time step is set to the same length as the frames that Frames runs, so physics and
    // updates advance together.
    ShippedWeaponTest() {
        engine::Time::SetFixedDeltaTime(FRAME);
        container.Install<Utils::ObjectPool::PoolServiceInstaller>();
        container.BindInstance(std::static_pointer_cast<Cat::ICatAnimationService>(animations));
        container.Bind<Cat::ICatTapProcessor>().To<QuietTaps>().AsSingle();
        container.BindInstance(std::static_pointer_cast<IWeaponService>(weapons));
        container.BindInstance(std::static_pointer_cast<InputRelated::IInputStateService>(input));
        engine::GameObject& cameraObject = engine::GameObject::Create("Camera");
        cameraObject.GetTransform().SetPosition({0, 2.5f, -7.5f});
        camera = engine::Ref<engine::Camera>(&cameraObject.AddComponent<engine::Camera>());
        // Only the main camera is real; the second camera, the light, the joint and the shaker are
        // empty references.
        container.BindInstance(std::make_shared<Core::SceneEnvironment::SceneEnvironmentProvider>(
            camera, engine::Ref<engine::Camera>(), engine::Ref<engine::Light>(),
            engine::Ref<engine::ConfigurableJoint>(), engine::Ref<Utils::CameraShake::Shaker>()));
    }
    template <class T>
    T& Spawn(const char* key) {
        engine::InstantiateParams params;
        params.position = engine::Vector3(0, 1.2f, -3);
        // Injection runs on the whole new object before its components awake, so their Awake can
        // already use the services.
        params.beforeAwake = [this](engine::GameObject& root) { container.InjectInstance(root); };
        engine::GameObject& made = assets.Instantiate(assets.LoadTemplate(key), params);
        return *made.GetComponent<T>();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            runtime.Frame(FRAME);
        }
    }

    // Declared first, so it is built before the members below and destroyed after them.
    engine::Runtime runtime;
    engine::Assets assets{"content"};
    engine::DiContainer container;
    std::shared_ptr<RecordingAnimations> animations = std::make_shared<RecordingAnimations>();
    std::shared_ptr<CountingWeapons> weapons = std::make_shared<CountingWeapons>();
    std::shared_ptr<InputRelated::InputStateService> input =
        std::make_shared<InputRelated::InputStateService>();
    engine::Ref<engine::Camera> camera;
};

// Follows one press and release through the line, the material offset, the band's weight and the
// stone's place. The expected values come from the weapon's own settings, so new tuning in the
// content does not by itself break the test.
TEST_F(ShippedWeaponTest, APressShowsTheScrollingPredictionAndStretchesTheBandTheStoneRidingWithIt) {
    auto& slingshot = Spawn<SlingshotWeapon::WeaponSlingshot>("PF_Weapon_Slingshot");
    Frames(1);
    engine::LineRenderer* line = slingshot.Fire().Trajectory()._lineRenderer.Get();
    ASSERT_NE(line, nullptr);
    // Before a press there is no prediction to see, so the points counted below must come from the
    // press.
    EXPECT_EQ(line->PositionCount(), 0);
    SlingshotWeapon::SlingshotTension& tension = slingshot.Tension();
    engine::Transform& stone = *tension.ProjectileView()._projectile.Get();
    const engine::Vector3 rest = tension.ProjectileView()._positionMin;

    slingshot.HandleInput(InputData(InputTriggerType::PointerDown, {0, 0, 0}, nullptr));
    EXPECT_GT(line->PositionCount(), 0);
    // From (0, 0), the first step of the scrolling at once.
    const float step = slingshot.MaterialOffset()._speed * engine::Time::DeltaTime();
    EXPECT_NEAR(slingshot.MaterialOffset().Material()->MainTextureOffset().x, step, 1e-5f);
    // Ten frames are about 0.17 s, time for the band's tween to move the weight off its start.
    Frames(10);
    EXPECT_NE(slingshot.MaterialOffset().Material()->MainTextureOffset().x, 0.0f);
    const float weight = tension._meshRenderer->GetBlendShapeWeight(0);
    EXPECT_GT(weight, 0.0f);
    // This share leaves out _min, so it agrees with FollowBand only for a _min value of 0 or at
    // full stretch. With _max 100 and a weight of 40 both give 0.4; with _min 20 FollowBand would
    // give 0.25.
    const float p = weight / tension._max.Value();
    const engine::Vector3 expected = rest + (tension.ProjectileView()._positionMax - rest) * p;
    EXPECT_NEAR((stone.GetTransform().LocalPosition() - expected).Magnitude(), 0, 1e-3f);

    // An immediate release: the band heads back to its minimum, the stone with it.
    slingshot.HandleInput(InputData(InputTriggerType::PointerUp, {0, 0, 0}, nullptr));
    // No frame has run since the release, so the line must be emptied by the input call itself.
    EXPECT_EQ(line->PositionCount(), 0);
    // Kept to show that the scrolling stands still after the release: the offset must be exactly
    // the same 30 frames later.
    const engine::Vector2 stopped = slingshot.MaterialOffset().Material()->MainTextureOffset();
    // Half a second, which the tween back to the minimum has to fit into for the two checks on the
    // band and the stone to pass.
    Frames(30);
    EXPECT_EQ(slingshot.MaterialOffset().Material()->MainTextureOffset(), stopped);
    EXPECT_NEAR(tension._meshRenderer->GetBlendShapeWeight(0), tension._min.Value(), 1e-3f);
    EXPECT_NEAR((stone.LocalPosition() - rest).Magnitude(), 0, 1e-3f);

    // The next press scrolls from (0, 0) again.
    slingshot.HandleInput(InputData(InputTriggerType::PointerDown, {0, 0, 0}, nullptr));
    // One single step again proves that the press reset the offset; going on from the stopped
    // offset would give a larger value.
    EXPECT_NEAR(slingshot.MaterialOffset().Material()->MainTextureOffset().x, step, 1e-5f);
}

// Separates the release from the shot: after the pointer goes up the pivot still holds the aim,
// and only Execute fires and turns it back. The launcher is spawned beside the slingshot on the
// same recorder, so the empty list must be checked before the launcher fires.
TEST_F(ShippedWeaponTest, AShotLeavesAlongTheAimAndPutsTheWeaponBackAndTheLaunchersDuckTheCatAtEachShot) {
    auto& slingshot = Spawn<SlingshotWeapon::WeaponSlingshot>("PF_Weapon_Slingshot");
    auto& launcher = Spawn<PetardWeapon::WeaponSlightshot>("PF_Weapon_EggLauncher");
    Frames(1);
    engine::Transform& pivot = *slingshot.Rotation()._transform.Get();
    const engine::Quaternion rest = pivot.Rotation();
    slingshot.HandleInput(InputData(InputTriggerType::PointerDown, {0, 0, 0}, nullptr));
    // A drag of 0.1 upward is enough to turn the pivot away from its rest rotation, which the
    // check after the release relies on.
    slingshot.HandleInput(InputData(InputTriggerType::Drag, {0, 0.1f, 0}, nullptr));
    Frames(2);
    slingshot.HandleInput(InputData(InputTriggerType::PointerUp, {0, 0.1f, 0}, nullptr));
    // Read before Execute, because the pivot is back at rest afterwards and the aim could no
    // longer be compared.
    const engine::Vector3 aimed = slingshot.Fire()._shootPoint->Forward();
    EXPECT_FALSE(pivot.Rotation() == rest);
    slingshot.Execute();
    EXPECT_TRUE(pivot.Rotation() == rest);
    int flying = 0;
    for (engine::GameObject* stone : slingshot.Shoot().BulletsPool()->Instances()) {
        // The pool may also hold stones that are not in use; only active ones count as shot.
        if (stone->ActiveSelf()) {
            ++flying;
            const engine::Vector3 velocity = stone->GetComponent<engine::Rigidbody>()->Velocity();
            // The dot product of two unit vectors is the cosine of the angle between them, so 0.99
            // allows about 8 degrees of difference.
            EXPECT_GT(engine::Vector3::Dot(velocity.Normalized(), aimed), 0.99f);
        }
    }
    EXPECT_EQ(flying, 1);
    EXPECT_TRUE(animations->calls.empty());  // the slingshot lets the cat be

    launcher.Execute();
    launcher.Execute();
    // Two shots must leave two full pairs, each with its reset before its play; a single pair
    // would mean the second shot did not restart the animation.
    EXPECT_EQ(animations->calls, (std::vector<std::string>{"reset ExplosionHide", "play ExplosionHide",
                                                           "reset ExplosionHide", "play ExplosionHide"}));
}

// Draws the slingshot aimed upward before the street's camera and keeps the picture as
// slingshot_aim.png in the temporary folder: the stretched band with its stone and the dashed prediction.
TEST_F(ShippedWeaponTest, TheAimedSlingshotIsDrawnWithItsBandAndDashedPrediction) {
    // A portrait picture of 360 by 640, drawn without a window.
    engine::HeadlessPlatformSettings settings;
    settings.Width = 360;
    settings.Height = 640;
    settings.Graphics = true;
    std::unique_ptr<engine::HeadlessPlatform> platform;
    // A machine that cannot draw offscreen throws here, and the test is then skipped instead of
    // failing.
    try {
        platform = std::make_unique<engine::HeadlessPlatform>(settings);
    } catch (const std::runtime_error& error) {
        GTEST_SKIP() << "no offscreen graphics: " << error.what();
    }
    engine::GameObject& light = engine::GameObject::Create("Light");
    light.GetTransform().SetEulerAngles({40, 30, 0});
    light.AddComponent<engine::Light>();
    engine::RenderSettings::SetAmbientLight(engine::Color(0.35f, 0.35f, 0.38f, 1));
    camera->GetTransform().LookAt(engine::Vector3(0, 2.5f, 0));
    camera->GetGameObject().SetTag(engine::Camera::MAIN_CAMERA_TAG);
    camera->SetFieldOfView(80);
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(engine::Color(0.62f, 0.8f, 0.95f, 1));
    auto& slingshot = Spawn<SlingshotWeapon::WeaponSlingshot>("PF_Weapon_Slingshot");
    // The driver runs the frames from here on in place of Frames, so that each one is also drawn
    // to the platform's picture.
    engine::PlatformDriver driver(runtime, *platform);
    driver.RunFrame();
    slingshot.HandleInput(InputData(InputTriggerType::PointerDown, {0, 0, 0}, nullptr));
    // The drag grows by (0.01, 0.004) a step and ends at (0.29, 0.116), with a frame after each
    // step. No release follows, so the band is still stretched and the prediction still shown when
    // the pixels are read.
    for (int i = 0; i < 30; ++i) {
        slingshot.HandleInput(InputData(InputTriggerType::Drag,
                                        {0.01f * static_cast<float>(i), 0.004f * static_cast<float>(i), 0},
                                        nullptr));
        driver.RunFrame();
    }
    const engine::Image image = platform->ReadPixels();
    image.SavePng(std::filesystem::temp_directory_path() / "slingshot_aim.png");

    // Gives the red, green and blue of the pixel where a world point appears. Screen y counts from
    // the bottom and image rows from the top, so in a picture 640 high screen y 0 is row 639. Red
    // sits in the highest byte: 0xFF804000 gives 255, 128 and 64. The point must lie inside the
    // picture, as nothing limits the coordinates.
    auto colourAt = [&](const engine::Vector3& world) {
        const engine::Vector3 p = camera->WorldToScreenPoint(world);
        const std::uint32_t pixel =
            image.PixelAt(static_cast<int>(p.x), image.Height() - 1 - static_cast<int>(p.y));
        return std::array<int, 3>{static_cast<int>(pixel >> 24), static_cast<int>((pixel >> 16) & 0xff),
                                  static_cast<int>((pixel >> 8) & 0xff)};
    };
    const engine::Vector3 fork = slingshot.Rotation()._transform->Find("ForkRight")->Position();
    const auto wood = colourAt(fork);
    // Compares channels instead of naming a colour, so shading may change the brightness as long
    // as red stays clearly above blue.
    EXPECT_GT(wood[0], wood[2] + 20) << "the brown fork";
    int white = 0;
    engine::LineRenderer& line = *slingshot.Fire().Trajectory()._lineRenderer.Get();
    // A point may fall into a gap between dashes, so not every sample has to be white. The
    // background's red is 0.62, about 158 of 255, and so a gap with sky behind it stays below the
    // limit of 220.
    for (int i = 2; i < line.PositionCount(); ++i) {
        const auto c = colourAt(line.GetPosition(i));
        white += c[0] > 220 && c[1] > 220 && c[2] > 220 ? 1 : 0;
    }
    EXPECT_GT(white, 2) << "dashes of the prediction";
}

// Sends one full gesture to the view at the centre of the screen and checks the order of the
// stream, the world points and the moment of the shot.
TEST(WeaponInputViewTest, PointerEventsBecomeWorldPointsOfTheStreamAndAReleaseFires) {
    engine::Runtime runtime;
    auto input = std::make_shared<InputRelated::InputStateService>();
    auto weapons = std::make_shared<CountingWeapons>();
    engine::GameObject& cameraObject = engine::GameObject::Create("Camera");
    // The camera stands off the origin in x, so a view that ignored its position would give x 0
    // instead of 1.
    cameraObject.GetTransform().SetPosition({1, 2.5f, -7.5f});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    auto environment = std::make_shared<Core::SceneEnvironment::SceneEnvironmentProvider>(
        engine::Ref<engine::Camera>(&camera), engine::Ref<engine::Camera>(), engine::Ref<engine::Light>(),
        engine::Ref<engine::ConfigurableJoint>(), engine::Ref<Utils::CameraShake::Shaker>());
    auto& view = engine::GameObject::Create("WeaponInput").AddComponent<WeaponInputView>();
    // The services are handed over directly, so this test needs neither a container nor the
    // shipped content.
    engine::InjectWith(view, std::static_pointer_cast<InputRelated::IInputStateService>(input), environment,
                       std::static_pointer_cast<IWeaponService>(weapons));
    std::vector<InputData> seen;
    auto subscription =
        input->InputDataObservable().Subscribe([&seen](const InputData& d) { seen.push_back(d); });
    engine::ui::PointerEventData centre;
    centre.Position = {static_cast<float>(camera.PixelWidth()) / 2.0f,
                       static_cast<float>(camera.PixelHeight()) / 2.0f};
    view.OnPointerDown(centre);
    view.OnBeginDrag(centre);
    view.OnDrag(centre);
    view.OnEndDrag(centre);
    // Neither the press nor any part of the drag may fire; the single shot belongs to the pointer
    // going up.
    EXPECT_EQ(weapons->shots, 0);
    view.OnPointerUp(centre);
    EXPECT_EQ(weapons->shots, 1);
    ASSERT_EQ(seen.size(), 6u);  // the current value, then one per event
    const std::vector<InputTriggerType> kinds = {InputTriggerType::PointerDown, InputTriggerType::BeginDrag,
                                                 InputTriggerType::Drag, InputTriggerType::EndDrag,
                                                 InputTriggerType::PointerUp};
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        // Index 0 holds the value the stream already had at the subscription, so event i is found
        // at i + 1.
        EXPECT_EQ(seen[i + 1].TriggerType(), kinds[i]);
        // The centre of the screen lies 7.5 ahead of the camera on its own line: (1, 2.5) at z 0.
        EXPECT_NEAR(seen[i + 1].Position().x, 1, 1e-3f);
        EXPECT_NEAR(seen[i + 1].Position().y, 2.5f, 1e-3f);
        EXPECT_EQ(seen[i + 1].Position().z, 0);
        EXPECT_EQ(seen[i + 1].Rigidbody(), nullptr);
    }
    // The handler writes into the local vector, so it is detached before that vector goes out of
    // scope.
    subscription->Dispose();
}

}  // namespace
}  // namespace game::Weapons
