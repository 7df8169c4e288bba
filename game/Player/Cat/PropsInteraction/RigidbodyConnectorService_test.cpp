/*
 * Tests the connector in two settings. The first fixture calls HandleInput directly with world
 * positions, surrounds the service with fakes that record calls, and has no cat, so each rule for
 * props can be checked alone. The second builds the full cat scene and mostly feeds it scripted
 * screen pixels, so that a press travels through scene input, connector and cat input processor.
 * Both replace the clock, because the difference between a click and a drag depends on elapsed
 * time, and both collect BodyConnected and BodyReleased in vectors that the tests compare.
 */
#include "game/Player/Cat/PropsInteraction/RigidbodyConnectorService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Wait.h"
#include "engine/core/ClockOverride.h"
#include "engine/core/FakeClock.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/MissingReferenceError.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/di/ContainerLoop.h"
#include "engine/di/DiContainer.h"
#include "engine/input/PointerScript.h"
#include "engine/json/JsonCodec.h"
#include "engine/json/JsonValue.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsPuppet.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/PlatformDriver.h"
#include "engine/render/Camera.h"
#include "engine/rx/ReactiveProperty.h"
#include "game/Core/SceneEnvironment/SceneEnvironmentProvider.h"
#include "game/Core/Services/Saving/MemorySaving_test.h"
#include "game/Monetisation/Customization/CustomizationItem.h"
#include "game/Monetisation/Customization/CustomizationService.h"
#include "game/Player/CameraRelated/Services/ICollectableObjectMovementService.h"
#include "game/Player/CameraRelated/Services/IOffsetCameraService.h"
#include "game/Player/CameraRelated/Services/OverlayRendererService.h"
#include "game/Player/Cat/CatInputProcessor/ICatInputProcessor.h"
#include "game/Player/Cat/PropsInteraction/FreezeRotationObject.h"
#include "game/Player/Cat/PropsInteraction/PickLocker.h"
#include "game/Player/Cat/PropsInteraction/RigidbodyConnectorInstaller.h"
#include "game/Player/Cat/Services/ISpawnCatService.h"
#include "game/Player/Cat/Testing/CatTestScene.h"
#include "game/World/GameLocations/FireAlarmStateService.h"
#include "game/World/GameLocations/IPathService.h"
#include "game/World/GameLocations/IWindowStateService.h"
#include "game/World/InteractableObjectsBase/InteractableFinder.h"

namespace game::Cat::PropsInteraction {
namespace {

using InputRelated::InputData;
using InputRelated::InputTriggerType;

// Differs from the depth of the fingers used in the tests, so a connector found at this z must
// have taken it from the path.
constexpr float PATH_Z = 0.25f;

// Keeps the connector without a cat for a whole test: the direct getter throws and the awaited one
// does not finish by itself.
class NoCat final : public ISpawnCatService {
public:
    Cat& GetCat() override { throw engine::MissingReferenceError("SpawnCatService: Cat is null"); }
    engine::Task<Cat*> GetCatAsync(engine::CancellationToken token) override {
        std::function<bool()> never = [] { return false; };
        // The condition is always false, so only the token can end this wait. The return below it
        // just satisfies the task's result type.
        co_await engine::WaitUntil(never, token);
        co_return nullptr;
    }
};

// A straight path along x. It answers with height 0, so a connector at any other height cannot
// have got its y from here.
class FlatPath final : public GameLocations::IPathService {
public:
    engine::Vector3 GetPositionOnPath(const engine::Vector3& position) const override {
        return {position.x, 0.0f, PATH_Z};
    }
    void SetSpline(engine::SplineContainer*) override {}
};

// State is public so that a test can open and close the window without going through the service
// interface.
class Window final : public IWindowStateService {
public:
    const engine::IReadOnlyReactiveProperty<WindowState>& CurrentWindowState() const override {
        return State.AsReadOnly();
    }
    void SetWindowState(WindowState state) override { State.SetValue(state); }
    engine::ReactiveProperty<WindowState> State{WindowState::CLOSED};
};

// Records which transforms the camera was told to follow and how often it was told to stop; the
// rest does nothing, so no camera movement can disturb the positions under test.
class RecordingOffsetCamera final : public CameraRelated::Services::IOffsetCameraService {
public:
    void Connect(engine::Transform& dragged) override { connected.push_back(&dragged); }
    void Disconnect() override { ++disconnects; }
    void EnableItemScroll() override {}
    void DisableItemScroll() override {}
    void Translate(int) override {}
    void ResetPosition() override {}
    engine::Vector3 GetCurrentDefaultPosition() const override { return engine::Vector3::zero; }

    std::vector<engine::Transform*> connected;
    int disconnects = 0;
};

// Holds a flight open: the item is noted and the arrival callback kept, so a test can check the
// state before the item lands and then land it by calling arrive.
class RecordingFlights final : public CameraRelated::Services::ICollectableObjectMovementService {
public:
    void SetCustomizationButtonTransform(engine::Transform&) override {}
    const InventoryFlyTarget& GetInventoryFlyTarget() const override { return _target; }
    void SetInventoryFlyTarget(InventoryFlyTarget target) override { _target = std::move(target); }
    void MoveToInventory(engine::Transform&, std::function<void()>) override {}
    void MoveToCustomizationButton(engine::Transform& item, std::function<void()> callback) override {
        flown.push_back(&item);
        // Only the latest callback is kept; a second flight would replace the first one's.
        arrive = std::move(callback);
    }
    void MoveToCamera(engine::Transform&, std::function<void()>) override {}

    std::vector<engine::Transform*> flown;
    std::function<void()> arrive;

private:
    InventoryFlyTarget _target;
};

// Counts the calls it gets and never raises its events, so no cat behaviour reaches the props
// under test.
class NoCatInput final : public ICatInputProcessor {
public:
    engine::Event<const engine::Vector3&>& OnPointerUp() override { return _up; }
    engine::Event<const engine::Vector3&, const engine::Vector3&>& OnPointerDrag() override { return _drag; }
    void PointerDown(const engine::Vector3&, engine::Rigidbody*) override { ++calls; }
    void PointerDrag(const engine::Vector3&, const engine::Vector3&) override { ++calls; }
    void PointerUp(const engine::Vector3&, engine::Rigidbody*) override { ++calls; }
    bool CanInteract() const override { return false; }

    int calls = 0;

private:
    engine::Event<const engine::Vector3&> _up;
    engine::Event<const engine::Vector3&, const engine::Vector3&> _drag;
};

// The connector with the scene's joint, fakes around it and no cat, in a location 4 wide and 3 high;
// one physics step per frame and a clock the test moves.
class ConnectorTest : public ::testing::Test {
protected:
    // Used both as the fixed physics step and as the frame length, which is what makes one frame
    // equal one physics step and lets the tests compute exact distances.
    static constexpr float STEP = 0.02f;

    // Builds the world in dependency order: physics settings, scene objects, bindings, then the
    // installer and the start. The listeners come last because the service must be resolved first,
    // and no press has happened by then.
    ConnectorTest() {
        engine::Time::SetFixedDeltaTime(STEP);
        // Layer names have to be loaded before anything looks them up, such as the overlay mask
        // set further down.
        engine::Physics::LoadSettings(engine::JsonValue::Parse(
            R"({"layers": {"8": "Cat", "9": "Interactable", "10": "Customizable", "13": "Overlay"}})"));
        // The limits are x from -2 to 2 and y from 0 to 3. The drag tests aim outside them on
        // purpose to see the clamping.
        location->Borders = {GameLocations::LocationType::STREET, -2.0f, 2.0f, 0.0f, 3.0f};
        engine::GameObject& jointObject = engine::GameObject::Create("ConnectorJoint");
        // Kinematic, so the pull of a connected prop cannot move the connector; only the service
        // positions it.
        jointObject.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
        joint = &jointObject.AddComponent<engine::ConfigurableJoint>();
        // With all three linear axes locked the connected body keeps its offset from the joint, so
        // a prop follows the connector without sliding along an axis.
        joint->SetXMotion(engine::ConfigurableJointMotion::Locked);
        joint->SetYMotion(engine::ConfigurableJointMotion::Locked);
        joint->SetZMotion(engine::ConfigurableJointMotion::Locked);
        engine::GameObject& overlayObject = engine::GameObject::Create("OverlayCamera");
        overlayCamera = &overlayObject.AddComponent<engine::Camera>();
        // Starts switched off, so finding it enabled later proves that a pick-up turned it on.
        overlayCamera->SetEnabled(false);
        overlay->SetOverlayCamera(overlayCamera);
        overlay->SetOverlayLayer(engine::LayerMask::GetMask({"Overlay"}));

        container->Bind<GameLocations::ILocationService>().FromInstance(location);
        container->Bind<ICustomizationService>().FromInstance(customization);
        container->Bind<CameraRelated::Services::IOverlayRendererService>().FromInstance(overlay);
        container->Bind<GameLocations::IFireAlarmStateService>().FromInstance(fireAlarm);
        container->Bind<IWindowStateService>().FromInstance(window);
        container->Bind<ISpawnCatService>().FromInstance(std::make_shared<NoCat>());
        container->Bind<CameraRelated::Services::ICollectableObjectMovementService>().FromInstance(flights);
        // Only the joint is supplied; the other scene references are null because these tests do
        // not need them.
        container->BindInstance(std::make_shared<Core::SceneEnvironment::SceneEnvironmentProvider>(
            nullptr, nullptr, nullptr, joint, nullptr));
        container->Bind<CameraRelated::Services::IOffsetCameraService>().FromInstance(offsetCamera);
        container->Bind<GameLocations::IPathService>().FromInstance(std::make_shared<FlatPath>());
        container->Bind<ICatInputProcessor>().FromInstance(catInput);
        container->Install<RigidbodyConnectorInstaller>();
        container->Start();
        loop = std::make_unique<engine::ContainerLoop>(*container);
        connector = container->Resolve<RigidbodyConnectorService>();
        // The raw pointers are compared by address only, which tells the tests exactly which body
        // was reported.
        connector->BodyConnected().Add([this](engine::Rigidbody* body) { connected.push_back(body); });
        connector->BodyReleased().Add([this](engine::Rigidbody* body, bool isClick) {
            released.push_back(body);
            clicks.push_back(isClick);
        });
    }
    // The loop was built on the container, so it goes first. Disposing the container can still
    // release a held body and call the listeners, which works because the fixture's vectors
    // outlive this destructor's body.
    ~ConnectorTest() override {
        loop.reset();
        container->Dispose();
    }

    // Makes a cube of scale 0.4 without gravity, so it stays where it was put and any movement
    // comes from the code under test.
    engine::Rigidbody& Prop(const char* name, const engine::Vector3& position) {
        engine::GameObject& object = engine::GameObject::Create(name);
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetLocalScale({0.4f, 0.4f, 0.4f});
        object.AddComponent<engine::BoxCollider>();
        auto& body = object.AddComponent<engine::Rigidbody>();
        body.SetUseGravity(false);
        return body;
    }

    void Frame() { runtime.Frame(STEP); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }
    // Runs no frame, so a check straight after it sees what the press did by itself, before
    // delayed work or physics.
    void Press(engine::Rigidbody& body, const engine::Vector3& at) {
        connector->HandleInput(InputData(InputTriggerType::PointerDown, at, &body));
    }
    // Passes no body, since a drag acts on what is already held, and then runs one frame because
    // the connector moves in the physics step.
    void Drag(const engine::Vector3& finger) {
        connector->HandleInput(InputData(InputTriggerType::Drag, finger, nullptr));
        Frame();
    }
    // The default arguments describe a release over empty space; pass a body to drop onto it. Like
    // a press, it runs no frame.
    void Release(const engine::Vector3& at = engine::Vector3::zero, engine::Rigidbody* under = nullptr) {
        connector->HandleInput(InputData(InputTriggerType::PointerUp, at, under));
    }
    // Reads the joint's rigidbody, the thing that is moved in physics, and not the object's
    // transform.
    engine::Vector3 ConnectorPosition() const { return joint->GetComponent<engine::Rigidbody>()->Position(); }

    // Declared first, so it is built before every other member and destroyed after them.
    engine::Runtime runtime;
    std::shared_ptr<engine::FakeClock> clock = std::make_shared<engine::FakeClock>();
    // Must follow the clock, which it takes as its argument. Time stands still until a test
    // advances the clock; running frames does not move it.
    engine::ClockOverride clockOverride{clock};
    std::shared_ptr<Testing::FakeLocationService> location = std::make_shared<Testing::FakeLocationService>();
    std::shared_ptr<Customization::CustomizationService> customization = MakeCustomization();

    // A catalogue of one cap on the head, and a found list in memory.
    static std::shared_ptr<Customization::CustomizationService> MakeCustomization() {
        using namespace Customization;
        auto config = std::make_shared<CustomizationItemConfig>();
        config->CustomizationItemModel = {{CustomizationType::HEAD,
                                           {{CustomizationItemType::Cap, "", CustomizationAccessType::SOFT,
                                             CustomizationHeaderType::DEFAULT, 10}}}};
        // The in-memory saving starts empty, so a test can begin from a found list with nothing in
        // it.
        return engine::MakeWith<CustomizationService>(
            std::make_shared<Core::Services::Saving::Testing::MemorySaving>(),
            engine::MakeWith<CustomizationItemRepository>(config),
            std::make_shared<CustomizationItemLoaderService>());
    }
    std::shared_ptr<CameraRelated::Services::OverlayRendererService> overlay =
        std::make_shared<CameraRelated::Services::OverlayRendererService>();
    std::shared_ptr<GameLocations::FireAlarmStateService> fireAlarm =
        engine::MakeWith<GameLocations::FireAlarmStateService>(nullptr);
    std::shared_ptr<Window> window = std::make_shared<Window>();
    std::shared_ptr<RecordingFlights> flights = std::make_shared<RecordingFlights>();
    std::shared_ptr<RecordingOffsetCamera> offsetCamera = std::make_shared<RecordingOffsetCamera>();
    std::shared_ptr<NoCatInput> catInput = std::make_shared<NoCatInput>();
    std::shared_ptr<engine::DiContainer> container = std::make_shared<engine::DiContainer>();
    std::unique_ptr<engine::ContainerLoop> loop;
    std::shared_ptr<RigidbodyConnectorService> connector;
    engine::ConfigurableJoint* joint = nullptr;
    engine::Camera* overlayCamera = nullptr;
    std::vector<engine::Rigidbody*> connected;
    std::vector<engine::Rigidbody*> released;
    std::vector<bool> clicks;
};

// Each reason for refusing a press is set up alone, tried with a press and a drag, and then taken
// back.
TEST_F(ConnectorTest, RefusedPressesPickNothingUp) {
    struct Case {
        const char* name;
        std::function<void(engine::Rigidbody&)> arrange;
        // Resets state shared between the cases. Without it an alarm left signalling would refuse
        // the later presses too and hide a broken rule.
        std::function<void()> undo;
    };
    const Case cases[] = {
        {"Interactable layer",
         [](engine::Rigidbody& b) {
             b.GetGameObject().SetLayer(engine::LayerMask::NameToLayer("Interactable"));
         },
         [] {}},
        {"fire alarm signalling",
         [this](engine::Rigidbody&) { fireAlarm->SetFireAlarmState(GameLocations::FireAlarmState::SIGNAL); },
         [this] { fireAlarm->SetFireAlarmState(GameLocations::FireAlarmState::CLOSED); }},
        {"window open", [this](engine::Rigidbody&) { window->State.SetValue(WindowState::OPENED); },
         [this] { window->State.SetValue(WindowState::CLOSED); }},
        {"locked prop", [](engine::Rigidbody& b) { b.GetGameObject().AddComponent<PickLocker>().Lock(); },
         [] {}},
    };
    for (const Case& c : cases) {
        // Every case gets a new prop, so a changed layer or a lock on one does not carry over to
        // the next.
        engine::Rigidbody& prop = Prop(c.name, {0, 1, 0});
        c.arrange(prop);
        Press(prop, {0, 1, 0});
        // The drag after the refused press shows that the prop is not picked up late, once the
        // finger starts to move.
        Drag({1, 2, 0});
        EXPECT_EQ(connector->JointedRigidbody(), nullptr) << c.name;
        EXPECT_EQ(joint->ConnectedBody(), nullptr) << c.name;
        c.undo();
    }
    // Checked after the loop, so it covers all the cases: neither the event nor the camera noticed
    // any of the presses.
    EXPECT_TRUE(connected.empty());
    EXPECT_TRUE(offsetCamera->connected.empty());
}

// Checks the order of events and shake by sampling the prop's scale inside the TryPicked listener.
TEST_F(ConnectorTest, APressOnALockedPropShakesItAfterTellingTryPicked) {
    engine::Rigidbody& prop = Prop("Locked", {0, 1, 0});
    auto& locker = prop.GetGameObject().AddComponent<PickLocker>();
    locker.Lock();
    Frame();
    std::vector<engine::Vector3> scaleWhenTold;
    // If the shake began before the event, the sampled scale could already differ from the default
    // 0.4.
    locker.TryPicked().Add([&](PickLocker* l) { scaleWhenTold.push_back(l->GetTransform().LocalScale()); });

    Press(prop, {0, 1, 0});
    // Four frames are 0.08 seconds, which lands in the middle of the shake.
    Frames(4);
    // Being below 0.4 here is what gives the second press something to restart from.
    const float squeezed = prop.GetTransform().LocalScale().x;
    EXPECT_LT(squeezed, 0.4f);
    Press(prop, {0, 1, 0});  // a second press restarts the shake from the default scale
    ASSERT_EQ(scaleWhenTold.size(), 2u);
    EXPECT_FLOAT_EQ(scaleWhenTold[0].x, 0.4f);
    // No frame has run since the second press, so the default scale was restored by the press
    // itself. Without that, repeated presses could take a squeezed size as the new default.
    EXPECT_FLOAT_EQ(prop.GetTransform().LocalScale().x, 0.4f);
    // Another 0.4 seconds, enough for the restarted shake to finish.
    Frames(20);
    EXPECT_FLOAT_EQ(prop.GetTransform().LocalScale().x, 0.4f) << "it ends at its default scale";
    EXPECT_TRUE(connected.empty());
}

// Follows one hold through pick-up, a first jump, a long approach at full rate and the slow end of
// it.
TEST_F(ConnectorTest, APickedPropHangsOnTheJointAndTheConnectorFollowsTheFingerInsideTheBorders) {
    engine::Rigidbody& prop = Prop("Crate", {0.5f, 1, 0});
    // Set beforehand so that the later check proves the pick-up cleared it; a kinematic body would
    // not respond to the joint.
    prop.SetIsKinematic(true);
    // The grip is 0.2 in front of the prop's centre. The joint goes to the grip and not to the
    // centre, and that offset is measured again at the end.
    Press(prop, {0.5f, 1.0f, -0.2f});
    EXPECT_EQ(joint->GetTransform().Position(), engine::Vector3(0.5f, 1.0f, -0.2f));
    EXPECT_EQ(joint->ConnectedBody(), &prop);
    EXPECT_EQ(connected, std::vector<engine::Rigidbody*>{&prop});
    // The offset camera is handed the prop's transform, not the connector's.
    EXPECT_EQ(offsetCamera->connected, std::vector<engine::Transform*>{&prop.GetTransform()});
    EXPECT_FALSE(prop.IsKinematic());
    EXPECT_EQ(prop.Interpolation(), engine::RigidbodyInterpolation::Interpolate);

    // The first drag puts the connector on the target at once: the finger's x clamped to the borders, its
    // y plus 0.3 clamped, the path's depth.
    Drag({5.0f, 2.9f, 0});
    EXPECT_NEAR(ConnectorPosition().x, 2.0f, 1e-4f);
    // The lift is added before clamping: 2.9 + 0.3 = 3.2, which the upper border cuts to 3.
    EXPECT_NEAR(ConnectorPosition().y, 3.0f, 1e-4f);
    EXPECT_NEAR(ConnectorPosition().z, PATH_Z, 1e-4f);

    // Further away than 1: each step covers 7 x the step of the remaining way.
    Drag({-1.0f, 1.0f, 0});
    // Finger height 1.0 plus the lift of 0.3. The target's own z does not matter, as only x and y
    // of the result are compared with it.
    const engine::Vector3 target(-1.0f, 1.3f, 0.0f);
    const engine::Vector3 start(2.0f, 3.0f, PATH_Z);
    // The way is about 3.4 long, so the full rate applies: 7 x 0.02 = 0.14 of it. That gives x = 2
    // - 3 x 0.14 = 1.58 and y = 3 - 1.7 x 0.14 = 2.762.
    const engine::Vector3 expected = start + (target - start) * (7.0f * STEP);
    EXPECT_NEAR(ConnectorPosition().x, expected.x, 1e-3f);
    EXPECT_NEAR(ConnectorPosition().y, expected.y, 1e-3f);
    EXPECT_NEAR(ConnectorPosition().z, PATH_Z, 1e-4f);

    // Closer than 1 the fraction shrinks.
    for (int i = 0; i < 40; ++i) {
        Drag({-1.0f, 1.0f, 0});
    }
    // Measured at the path's depth, because the connector never leaves it; any other z would add a
    // distance that cannot shrink.
    const float remaining =
        engine::Vector3::Distance(ConnectorPosition(), engine::Vector3(-1.0f, 1.3f, PATH_Z));
    // Makes sure the next drag starts well inside the range in which the rate eases out.
    EXPECT_LT(remaining, 0.3f);
    const engine::Vector3 before = ConnectorPosition();
    Drag({-1.0f, 1.0f, 0});
    const float covered = engine::Vector3::Distance(before, ConnectorPosition());
    // At the full rate the step would cover 0.14 of the way. Covering less, but more than nothing,
    // shows the easing without fixing its exact curve.
    EXPECT_LT(covered, remaining * 7.0f * STEP);
    EXPECT_GT(covered, 0.0f);
    EXPECT_NEAR(engine::Vector3::Distance(prop.GetTransform().Position(), ConnectorPosition()), 0.2f, 0.05f)
        << "the joint holds the prop where it was gripped, 0.2 before its centre";
}

// Moves the clock between press and release and runs no frame, so the held time is exact.
TEST_F(ConnectorTest, AReleaseWithinTwoHundredFiftyMillisecondsIsAClick) {
    struct Case {
        double heldMs;
        bool isClick;
    };
    // 250 and 251 ms lie on both sides of the limit and show that the limit itself still counts as
    // a click.
    for (const Case c : {Case{250, true}, Case{251, false}, Case{0, true}}) {
        // The listeners append to vectors shared by the whole fixture, so each case empties them
        // first.
        released.clear();
        clicks.clear();
        engine::Rigidbody& prop = Prop("Crate", {0, 1, 0});
        Press(prop, {0, 1, 0});
        // The z part is there to be removed: a release keeps x and y for the throw but sets z to
        // 0, so the prop stays in its plane.
        prop.SetVelocity({1.0f, 2.0f, 3.0f});
        clock->Advance(engine::TimeSpan::FromMilliseconds(c.heldMs));
        // The counter runs on across the cases, so the check compares it with its value just
        // before the release.
        const int disconnects = offsetCamera->disconnects;
        Release({0.2f, 1.0f, 0}, &prop);
        ASSERT_EQ(released, std::vector<engine::Rigidbody*>{&prop}) << c.heldMs;
        EXPECT_EQ(clicks, std::vector<bool>{c.isClick}) << c.heldMs << " ms";
        EXPECT_EQ(prop.Velocity(), engine::Vector3(1.0f, 2.0f, 0.0f));
        EXPECT_EQ(connector->JointedRigidbody(), nullptr);
        EXPECT_EQ(joint->ConnectedBody(), nullptr);
        EXPECT_EQ(offsetCamera->disconnects, disconnects + 1);
    }
}

// With nothing held, a drag and a release change only the remembered pointer position.
TEST_F(ConnectorTest, ReleasesWithNothingHeldAndDragsWithNothingHeldAreIgnored) {
    const engine::Vector3 before = ConnectorPosition();
    Drag({1, 1, 0});
    Release({1, 1, 0});
    // The drag ran a physics frame, so this would notice a connector that follows the finger
    // without a load.
    EXPECT_EQ(ConnectorPosition(), before);
    EXPECT_TRUE(released.empty());
    EXPECT_EQ(offsetCamera->disconnects, 0);
    // The position is stored before or apart from the check for a held body, so readers get it at
    // all times.
    EXPECT_EQ(connector->LastPointerPosition(), engine::Vector3(1, 1, 0));
}

// A prop with a FreezeRotationObject is turned to a set rotation while held and turns freely again
// afterwards.
TEST_F(ConnectorTest, AFrozenPropTurnsToItsDragRotationAndIsFreedAtRelease) {
    engine::Rigidbody& prop = Prop("Bottle", {0, 1, 0});
    // A 60 degree tilt gives the turn something to do, since the configured drag rotation is zero.
    prop.GetTransform().SetEulerAngles({0, 0, 60});
    // The field is filled through the codec, the same way as serialized scene data.
    engine::JsonCodec::FromJson(engine::JsonValue::Parse(R"({"_dragRotation": {"x": 0, "y": 0, "z": 0}})"),
                                prop.GetGameObject().AddComponent<FreezeRotationObject>());
    Frame();
    Press(prop, {0, 1, 0});
    // The freeze takes hold with the press itself, as no frame has run since.
    EXPECT_TRUE(prop.FreezeRotation());
    // Thirty frames are 0.6 seconds of holding still, in which the rotation has to arrive.
    for (int i = 0; i < 30; ++i) {
        Drag({0, 1, 0});
    }
    // Compares the angle between rotations, since equal rotations can have different quaternion
    // components.
    EXPECT_LT(engine::Quaternion::Angle(prop.Rotation(), engine::Quaternion::identity), 1.0f);
    Release();
    EXPECT_FALSE(prop.FreezeRotation());
}

// Traces the overlay mode from pick-up to drop: the collider goes off a frame late, comes back at
// once, and the prop is lifted out of the ground over several frames.
TEST_F(ConnectorTest, AnOverlayPropPassesThroughTheSceneAndRisesAboveTheGroundWhenDroppedBelowIt) {
    engine::Rigidbody& prop = Prop("Overlay", {0, 1, 0});
    prop.GetGameObject().SetLayer(engine::LayerMask::NameToLayer("Overlay"));
    auto* collider = prop.GetComponent<engine::BoxCollider>();
    Press(prop, {0, 1, 0});
    // The delay matters to callers: right after a press the collider is still active.
    EXPECT_TRUE(collider->Enabled()) << "switched off at the end of the frame";
    Frame();
    EXPECT_FALSE(collider->Enabled());
    EXPECT_TRUE(overlayCamera->Enabled());

    // Placed below ground by hand, which a drag could bring about too while the collider is off.
    prop.GetTransform().SetPosition({0, -0.5f, 0});
    Release();
    // The collider is back before any frame runs, so the loose prop does not fall through the
    // scene.
    EXPECT_TRUE(collider->Enabled());
    // After 0.1 seconds the prop must be on its way, above -0.5 but not yet at 0.8, which rules
    // out a sudden jump.
    Frames(5);
    EXPECT_GT(prop.GetTransform().Position().y, -0.5f);
    EXPECT_LT(prop.GetTransform().Position().y, 0.8f);
    // At 0.3 seconds in total it has arrived at 0.8, and by then the overlay camera is off again.
    Frames(10);
    EXPECT_NEAR(prop.GetTransform().Position().y, 0.8f, 0.05f);
    EXPECT_FALSE(overlayCamera->Enabled());
}

// Shows which limits an overlay drag ignores and which it keeps.
TEST_F(ConnectorTest, WhileTheOverlayCameraDrawsThePropTheFingersHeightHoldsWithoutLiftOrYBorders) {
    engine::Rigidbody& prop = Prop("Overlay", {0, 1, 0});
    prop.GetGameObject().SetLayer(engine::LayerMask::NameToLayer("Overlay"));
    Press(prop, {0, 1, 0});
    // The overlay camera only comes on at the end of this frame; a drag sent before it would still
    // get the lift and the y borders.
    Frame();
    ASSERT_TRUE(overlayCamera->Enabled());
    Drag({5.0f, 4.5f, -1.0f});
    EXPECT_NEAR(ConnectorPosition().x, 2.0f, 1e-4f) << "the x borders still hold";
    // An ordinary prop would end at 3 here, from 4.5 + 0.3 cut by the border.
    EXPECT_NEAR(ConnectorPosition().y, 4.5f, 1e-4f);
    EXPECT_NEAR(ConnectorPosition().z, PATH_Z, 1e-4f);
}

// Guards the gap between the press and the delayed switch to overlay drawing.
TEST_F(ConnectorTest, AnOverlayPropLetGoInTheFrameOfItsPickUpKeepsItsColliderAndTheOverlayCameraOff) {
    engine::Rigidbody& prop = Prop("Overlay", {0, 1, 0});
    prop.GetGameObject().SetLayer(engine::LayerMask::NameToLayer("Overlay"));
    Press(prop, {0, 1, 0});
    // Comes before any frame, so the switch is still pending when the prop is let go.
    connector->ForceRelease(nullptr);
    // Gives a switch that was not called off time to run. If it did, the loose prop would stay
    // without a collider.
    Frames(2);
    EXPECT_TRUE(prop.GetComponent<engine::BoxCollider>()->Enabled());
    EXPECT_FALSE(overlayCamera->Enabled());
}

// Follows a found item from the tap through its flight into the saved list.
TEST_F(ConnectorTest, ATappedCustomisationItemFliesToTheButtonAndIsStoredAsFound) {
    engine::Rigidbody& hat = Prop("Hat", {0, 1, 0});
    engine::JsonCodec::FromJson(engine::JsonValue::Parse(R"({"_itemType": "Cap"})"),
                                hat.GetGameObject().AddComponent<Customization::CustomizationItem>());
    hat.SetIsKinematic(true);
    Press(hat, {0, 1, 0});
    // The press moves the item to the customisation layer, and the release below puts it on the
    // default one.
    EXPECT_EQ(hat.GetGameObject().Layer(), engine::LayerMask::NameToLayer("Customizable"));
    EXPECT_FALSE(hat.IsKinematic());
    // The clock has not moved since the press, so this counts as a click, and a click on such an
    // item starts the flight.
    Release({0, 1, 0}, &hat);
    EXPECT_EQ(hat.GetGameObject().Layer(), engine::LayerMask::NameToLayer("Default"));
    ASSERT_EQ(flights->flown, std::vector<engine::Transform*>{&hat.GetTransform()});
    EXPECT_TRUE(customization->FoundCustomizationItems().empty()) << "stored when it arrives";
    // Taken before the object goes away, because the raw reference must not be used afterwards
    // while a Ref can still be tested.
    engine::Ref<engine::GameObject> hatObject(&hat.GetGameObject());
    // Stands for the landing: only this callback stores the item and removes its object.
    flights->arrive();
    EXPECT_EQ(customization->FoundCustomizationItems(),
              Customization::FoundItemsList{Customization::CustomizationItemType::Cap});
    // The removal is looked for after a frame, so it may be carried out at the end of one.
    Frame();
    EXPECT_FALSE(hatObject) << "its world object is removed";
}

// Starts a hold without a press and ends it by shutting down, the two ways that bypass pointer
// input.
TEST_F(ConnectorTest, AHeldInventoryItemIsSetUpWithoutMovingTheJointAndTheStopReleasesIt) {
    engine::Rigidbody& item = Prop("Item", {1, 1, 0});
    auto& finder = item.GetGameObject().AddComponent<InteractableFinder>();
    const engine::Vector3 jointAt = joint->GetTransform().Position();
    connector->SetJointedCustomizable(&item);
    EXPECT_EQ(connector->JointedRigidbody(), &item);
    // A press would have moved the joint to the item at (1, 1, 0); this path leaves it alone and,
    // as checked next, does not announce a pick-up.
    EXPECT_EQ(joint->GetTransform().Position(), jointAt);
    EXPECT_TRUE(connected.empty());
    // The finder searches only for as long as the item is held, which the check after the stop
    // confirms.
    EXPECT_TRUE(finder.IsSearching());

    // Disposing must report the held body exactly once and clear the joint. The fixture's
    // destructor disposes the container again, so a second call must do no harm.
    container->Dispose();
    EXPECT_EQ(released, std::vector<engine::Rigidbody*>{&item});
    EXPECT_FALSE(finder.IsSearching());
    EXPECT_EQ(joint->ConnectedBody(), nullptr);
}

}  // namespace
}  // namespace game::Cat::PropsInteraction

namespace game::Cat::PropsInteraction {
namespace {

// The whole touch path on the stage with the real cat: the headless platform plays a pointer script on
// its 540 x 960 screen through the scene input, the connector and the cat's input processor; the clock
// moves with the frames.
class TouchPathTest : public ::testing::Test {
protected:
    TouchPathTest() {
        // The headless platform's screen, known before its first frame.
        engine::Screen::SetSize(engine::HeadlessPlatformSettings{}.Width,
                                engine::HeadlessPlatformSettings{}.Height);
        connector().BodyConnected().Add([this](engine::Rigidbody* body) { connected.push_back(body); });
        connector().BodyReleased().Add([this](engine::Rigidbody* body, bool isClick) {
            released.push_back(body);
            clicks.push_back(isClick);
        });
    }

    // Resolves the service from the scene's container, so the tests talk to the same instance that
    // the scene input drives.
    RigidbodyConnectorService& connector() { return *scene.container->Resolve<RigidbodyConnectorService>(); }
    // Converts a world point with the camera's current view. A pixel worked out before the camera
    // moves may later lie over a different point.
    engine::Vector3 Pixel(const engine::Vector3& world) const {
        return scene.stage.Camera->WorldToScreenPoint(world);
    }
    // Writes one script event as a line of JSON. The doubled braces are escapes for the formatter
    // and come out as single ones.
    static std::string Step(int frame, const char* type, const engine::Vector3& pixel) {
        return engine::Format(R"({{"frame": {0}, "type": "{1}", "x": {2}, "y": {3}}})", frame, type, pixel.x,
                              pixel.y) +
               "\n";
    }
    // A press at `from`, a move in `steps` frames to `to`, the release one frame later.
    static std::string Stroke(int frame, const engine::Vector3& from, const engine::Vector3& to, int steps) {
        // Stroke(10, a, b, 20) presses in frame 10, moves in frames 11 to 30 and releases in frame
        // 31, so it fills steps + 2 frames.
        std::string script = Step(frame, "down", from);
        for (int i = 1; i <= steps; ++i) {
            script += Step(frame + i, "move", from + (to - from) * (static_cast<float>(i) / steps));
        }
        return script + Step(frame + steps + 1, "up", to);
    }
    // Each call builds its own platform, so the frame numbers of a script count from the start of
    // that call and not from the start of the scene.
    void Play(const std::string& script, int frames, const std::function<void(int)>& after = {}) {
        engine::HeadlessPlatformSettings settings;
        settings.Script = engine::PointerScript::Parse(script);
        engine::HeadlessPlatform platform(settings);
        engine::PlatformDriver driver(scene.runtime, platform);
        for (int frame = 1; frame <= frames; ++frame) {
            // The clock moves before the frame runs, so code inside the frame already sees the new
            // time. The real step of the platform is used, which keeps held times in line with the
            // script.
            clock->AdvanceSeconds(settings.FrameTime);
            driver.RunFrame();
            if (after) {
                after(frame);
            }
        }
    }

    std::shared_ptr<engine::FakeClock> clock = std::make_shared<engine::FakeClock>();
    engine::ClockOverride clockOverride{clock};
    // Before the scene: its disposal releases the held body, which the listeners record.
    std::vector<engine::Rigidbody*> connected;
    std::vector<engine::Rigidbody*> released;
    std::vector<bool> clicks;
    Testing::CatTestScene scene;
};

// Joins two strokes into one gesture and then lets the scene run until the thrown cat has landed.
TEST_F(TouchPathTest, ThePlayerPicksUpPullsDragsAndThrowsTheCat) {
    // A press on the cat's body, a pull straight up, a quick move to the right and the release.
    const engine::Vector3 body(0, 0.6f, 0);  // the torso of the standing cat
    // All three pixels are taken before playback, with the camera in its starting place.
    const engine::Vector3 press = Pixel(body);
    const engine::Vector3 lifted = Pixel(body + engine::Vector3(0, 1.5f, 0));
    const engine::Vector3 thrown = Pixel(body + engine::Vector3(0.8f, 1.5f, 0));
    std::string script = Stroke(40, press, lifted, 7);
    // The first stroke presses in frame 40, moves until 47 and would release in 48. Cutting the
    // text from frame 48 on removes that release, so the finger stays down.
    script.erase(script.rfind("{\"frame\": 48"));
    // The second stroke loses its opening press in the same way, by skipping as many characters as
    // that line has. What remains is moves in frames 49 to 53 and the release in 54.
    script += Stroke(48, lifted, thrown, 5).substr(Step(48, "down", lifted).size());
    Play(script, 60 * 4);
    // (The cat may then walk after the camera.)
    ASSERT_GE(scene.transitions.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(scene.transitions.begin(), scene.transitions.begin() + 4),
              (std::vector<std::string>{"CatPullState", "CatDragState", "CatFallState", "CatIdleState"}));
    ASSERT_EQ(connected.size(), 1u);
    // Only the layer is checked, because the body under the finger may be any part of the cat.
    EXPECT_EQ(connected[0]->GetGameObject().Layer(), scene.cat->CatLayer());
    // The body reported at release is the cat's drag body, whichever part was pressed.
    EXPECT_EQ(released, std::vector<engine::Rigidbody*>{&scene.cat->DragRigidbody()});
    EXPECT_EQ(clicks, std::vector<bool>{false});
    EXPECT_GT(scene.cat->GetTransform().Position().x, 0.5f) << "thrown to the right";
    EXPECT_NEAR(scene.cat->GetTransform().Position().y, 0.0f, 0.02f) << "standing on the floor";
    // After the fall the puppet must have left its physical mode again.
    EXPECT_EQ(scene.cat->Puppet().Mode(), engine::PuppetMode::Kinematic);
}

// Drags a crate upwards slowly and then flicks it to the left, watching crate and puppet in every
// frame.
TEST_F(TouchPathTest, APropIsPickedUpDraggedOnTheJointAndThrown) {
    engine::GameObject* crate = engine::GameObject::Find("CrateLeft");
    auto* body = crate->GetComponent<engine::Rigidbody>();
    const engine::Vector3 grip = Pixel(crate->GetTransform().Position());
    const engine::Vector3 lifted = Pixel({-1.2f, 1.4f, 0});
    std::string script = Stroke(10, grip, lifted, 20);
    // The stroke's release in frame 31 is cut off, so the flick can go on with the same press.
    script.erase(script.rfind("{\"frame\": 31"));
    const engine::Vector3 flick = Pixel({-2.4f, 1.6f, 0});
    // Two fast moves, halfway and then all the way, are followed by a release on the same spot.
    // The connector is still catching up with the finger, and that motion becomes the throw.
    script += Step(31, "move", (lifted + flick) * 0.5f) + Step(32, "move", flick) + Step(33, "up", flick);
    float highest = 0.0f;
    bool puppetActive = false;
    // Stops one frame after the release in frame 33, so the velocity checked below is still close
    // to that of the throw.
    Play(script, 34, [&](int frame) {
        highest = std::max(highest, crate->GetTransform().Position().y);
        // Remembers whether the puppet was active at any time after the press in frame 10; its
        // mode at the end would not show that.
        puppetActive =
            puppetActive || (frame > 10 && scene.cat->Puppet().Mode() == engine::PuppetMode::Active);
    });
    EXPECT_EQ(connected, std::vector<engine::Rigidbody*>{body});
    // The finger reaches 1.4 and the lift adds 0.3, so the crate heads for about 1.7. The lower
    // bound allows for the lag of the connector.
    EXPECT_GT(highest, 1.2f) << "held 0.3 above the finger";
    EXPECT_TRUE(puppetActive) << "a held prop pushes the cat's ragdoll";
    EXPECT_EQ(released, std::vector<engine::Rigidbody*>{body});
    EXPECT_EQ(clicks, std::vector<bool>{false});
    EXPECT_LT(body->Velocity().x, -1.0f) << "thrown to the left";
    EXPECT_EQ(body->Velocity().z, 0.0f);
    EXPECT_EQ(scene.cat->Puppet().Mode(), engine::PuppetMode::Kinematic);
    // An empty script runs the scene without a finger, long enough for the crate to come down.
    Play("", 120);
    EXPECT_LT(crate->GetTransform().Position().x, -2.0f);
    EXPECT_LT(crate->GetTransform().Position().y, 0.5f) << "landed";
}

// Plays a slow drop on the cat, after which the item is worn.
TEST_F(TouchPathTest, ACustomisationItemDraggedOntoTheCatIsWorn) {
    engine::GameObject* hat = engine::GameObject::Find("Hat");
    // Put in the place where the stroke will press; both use the same point.
    hat->GetTransform().SetPosition({0.9f, 0.2f, 0});
    scene.Frames(3);
    engine::Ref<engine::GameObject> hatRef(hat);
    const engine::Vector3 onCat =
        Pixel(scene.cat->CatRootRigidbodyTransform().Position() + engine::Vector3(0, 0.1f, 0));
    // Presses in frame 2, moves until frame 27 and releases in 28. The remaining frames leave time
    // for the hat's object to be removed.
    Play(Stroke(2, Pixel({0.9f, 0.2f, 0}), onCat, 25), 40);
    auto& customization = *scene.container->Resolve<Customization::CustomizationService>();
    EXPECT_EQ(customization.GetItemTypeWornProps(Customization::CustomizationType::HEAD),
              Customization::CustomizationItemType::Cap);
    EXPECT_FALSE(hatRef) << "the worn item's world object is removed";
}

// Checks the step of the held cat against the same formula as for props, but with the target under
// the finger.
TEST_F(TouchPathTest, TheHeldCatIsDrawnTowardATargetBelowTheFinger) {
    scene.Frames(2);  // the connector has the cat
    engine::Rigidbody& body = scene.BodyOf(BodyPartType::Body);
    const engine::Vector3 grip = body.Position();
    // Sent straight to the connector in world units, so the result does not depend on any pixel
    // conversion.
    connector().HandleInput(InputData(InputTriggerType::PointerDown, grip, &body));
    ASSERT_TRUE(connector().IsCatConnected());
    EXPECT_EQ(connected, std::vector<engine::Rigidbody*>{&body});
    std::vector<engine::Vector3> newPositions;
    // The second argument is the position the cat should take next, and that is the value to
    // check.
    scene.input().OnPointerDrag().Add(
        [&](const engine::Vector3&, const engine::Vector3& next) { newPositions.push_back(next); });

    const engine::Vector3 finger = grip + engine::Vector3(1.5f, 2.5f, 0.0f);
    // Read before the drag, because the step is computed from the cat's drag body and not from the
    // pressed part.
    const engine::Vector3 from = scene.cat->DragRigidbody().Position();
    connector().HandleInput(InputData(InputTriggerType::Drag, finger, nullptr));
    ASSERT_EQ(newPositions.size(), 1u);
    const engine::Vector3 target(finger.x, finger.y - 0.8f, 0.0f);  // inside the location's borders
    // The clamp keeps the share between 0 and 1, so a long physics step could reach the target but
    // not overshoot it.
    const float k = engine::Mathf::Clamp(
        RigidbodyConnectorService::GetObjectMoveSpeed(engine::Vector3::Distance(from, target)) *
            engine::Time::FixedDeltaTime(),
        0.0f, 1.0f);
    EXPECT_NEAR(newPositions[0].x, from.x + (target.x - from.x) * k, 1e-3f);
    EXPECT_NEAR(newPositions[0].y, from.y + (target.y - from.y) * k, 1e-3f);
}

// A release must calm the puppet even if no hold was open.
TEST_F(TouchPathTest, EveryReleaseMakesTheCatsPuppetKinematicEvenWithNothingHeld) {
    scene.Frames(2);  // the connector has the cat
    // Forced to active first; otherwise the check could pass without the release doing anything.
    scene.cat->Puppet().SetMode(engine::PuppetMode::Active);
    connector().HandleInput(InputData(InputTriggerType::PointerUp, {1, 1, 0}, nullptr));
    EXPECT_EQ(scene.cat->Puppet().Mode(), engine::PuppetMode::Kinematic);
    EXPECT_TRUE(released.empty());
}

// A fast drop on the cat is both a click and a wearing, and only the wearing may take effect.
TEST_F(TouchPathTest, AnItemWornByAQuickDropOnTheCatDoesNotFlyToTheButtonAsWell) {
    scene.Frames(2);  // the connector has the cat
    // With a button registered a flight would have somewhere to go, so its absence is the
    // connector's choice.
    engine::GameObject& button = engine::GameObject::Create("CustomizationButton");
    scene.container->Resolve<CameraRelated::Services::ICollectableObjectMovementService>()
        ->SetCustomizationButtonTransform(button.GetTransform());
    engine::GameObject* hat = engine::GameObject::Find("Hat");
    connector().SetJointedCustomizable(hat->GetComponent<engine::Rigidbody>());
    // No clock time has passed since the hold began, so this release is a click that ends on the
    // cat.
    connector().ForceRelease(&scene.BodyOf(BodyPartType::Body));
    EXPECT_EQ(clicks, std::vector<bool>{true});
    EXPECT_EQ(scene.container->Resolve<Customization::CustomizationService>()->GetItemTypeWornProps(
                  Customization::CustomizationType::HEAD),
              Customization::CustomizationItemType::Cap);
    // The layer serves as the sign of a flight here, since the scene's movement service keeps no
    // record of its calls.
    EXPECT_NE(hat->Layer(), engine::LayerMask::NameToLayer("Ignore Raycast")) << "no flight was started";
}

}  // namespace
}  // namespace game::Cat::PropsInteraction
