/*
 * Plays pointer scripts against the scene input and checks where presses, drags and releases end
 * up: at the clickable, the rigidbody connector or the camera scroller. The fixture builds a small
 * scene and a container where the connector is a recorder and the location service a fake, while
 * input state and scroller are the real services. A test turns world points into pixels, joins
 * them into a script, plays it frame by frame on a fake clock, and then reads the counters, the
 * records and the camera state. Starting the view already records one release, so exact release
 * counts must clear the records first or allow for it.
 */
#include "game/Player/InputRelated/InputView.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/ClockOverride.h"
#include "engine/core/FakeClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/di/ContainerLoop.h"
#include "engine/di/DiContainer.h"
#include "engine/input/PointerScript.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/PlatformDriver.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Core/SceneEnvironment/SceneEnvironmentProvider.h"
#include "game/Hud/UI/Root/Inventory/InventoryView.h"
#include "game/Hud/UI/UIRaycaster/GlobalUIRaycaster.h"
#include "game/Player/CameraRelated/Services/CameraStateService.h"
#include "game/Player/CameraRelated/Services/GameCameraScrollerService.h"
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"
#include "game/Player/Cat/PropsInteraction/IRigidbodyConnectorService.h"
#include "game/Player/Cat/Testing/CatTestScene.h"
#include "game/Player/InputRelated/InputStateService.h"
#include "game/World/GameLocations/IFireAlarmStateService.h"

namespace game::InputRelated {
namespace {

using CameraRelated::Services::CameraState;
using Cat::PropsInteraction::ClickableObject;

// Records what reaches the connector.
class RecordingConnector final : public Cat::PropsInteraction::IRigidbodyConnectorService {
public:
    engine::Event<engine::Rigidbody*>& BodyConnected() override { return _connected; }
    engine::Event<engine::Rigidbody*, bool>& BodyReleased() override { return _released; }
    void SetJointedRigidbody(engine::Rigidbody*) override {}
    void SetJointedCustomizable(engine::Rigidbody*) override {}
    // Stores a copy in order of arrival. The tests about press and release order rely on this, so
    // nothing may be merged or filtered here.
    void HandleInput(const InputData& data) override { records.push_back(data); }
    void ForceRelease(engine::Rigidbody*) override {}
    engine::Rigidbody* JointedRigidbody() const override { return nullptr; }
    engine::Vector3 LastPointerPosition() const override { return engine::Vector3::zero; }
    bool IsCatConnected() const override { return false; }

    // Counts over everything recorded since the last clear, not per script, so a test that plays
    // several scripts sees their sum.
    int Count(InputTriggerType type) const {
        int count = 0;
        for (const InputData& record : records) {
            count += record.TriggerType() == type ? 1 : 0;
        }
        return count;
    }
    // Searches from the newest record backwards and gives nullopt when that type never arrived,
    // which is why callers assert has_value() before reading. The result is a copy and stays valid
    // after the records are cleared.
    std::optional<InputData> Last(InputTriggerType type) const {
        for (auto it = records.rbegin(); it != records.rend(); ++it) {
            if (it->TriggerType() == type) {
                return *it;
            }
        }
        return std::nullopt;
    }

    // Open to the tests, which clear it to drop the release sent at view start or the input of an
    // earlier script.
    std::vector<InputData> records;

private:
    engine::Event<engine::Rigidbody*> _connected;
    engine::Event<engine::Rigidbody*, bool> _released;
};

// The collider keeps its default size. The sphere cast test counts on that: a box centred at z = 0
// must have its front face at z = -0.5.
engine::GameObject& Box(const char* name, const engine::Vector3& position) {
    engine::GameObject& box = engine::GameObject::Create(name);
    box.GetTransform().SetPosition(position);
    box.AddComponent<engine::BoxCollider>();
    return box;
}

// A camera 10 units in front of the z = 0 plane, a clickable box (with a body) at the origin, a loose
// body at x = 2, the scene input with a recording connector and the real camera scroller, a fake clock
// that the test moves between frames, and the headless platform playing a pointer script.
class SceneInputTest : public ::testing::Test {
protected:
    // The order matters: the scene objects exist before they are bound, every binding is made
    // before the container starts, and the view is created last, when all it asks for can be
    // resolved.
    SceneInputTest() {
        // The headless platform's screen, known before its first frame.
        engine::Screen::SetSize(engine::HeadlessPlatformSettings{}.Width,
                                engine::HeadlessPlatformSettings{}.Height);
        engine::GameObject& cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject.SetTag(engine::Camera::MAIN_CAMERA_TAG);
        cameraObject.GetTransform().SetPosition({0, 0, -10});
        camera = &cameraObject.AddComponent<engine::Camera>();
        engine::GameObject& raycastObject = engine::GameObject::Create("RaycastCamera");
        auto& raycastCamera = raycastObject.AddComponent<engine::Camera>();
        // Only handed to the environment provider as its second camera. Being disabled, it does
        // not render next to the main one.
        raycastCamera.SetEnabled(false);

        engine::GameObject& clickableObject = Box("Clickable", {0, 0, 0});
        // Gives the clickable a body of its own, so the tests can tell that a press on it goes to
        // the clickable and not to the connector. Kinematic keeps it at the origin.
        clickableObject.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
        clickable = &clickableObject.AddComponent<ClickableObject>();
        clickable->OnClick().Add([this] { ++clicks; });
        clickable->OnPointerDown().Add([this] { ++clickablePresses; });
        clickable->OnPointerUp().Add([this] { ++clickableReleases; });
        engine::GameObject& bodyObject = Box("Body", {2, 0, 0});
        body = &bodyObject.AddComponent<engine::Rigidbody>();
        // Without this the body would fall during the frames a script runs, and pixels computed
        // from x = 2, y = 0 would stop hitting it.
        body->SetUseGravity(false);

        container->Bind<IInputStateService>().FromInstance(inputState);
        // One recorder stands behind both interfaces, so whatever the view sends to its pointer
        // handler lands in the same records the tests read.
        container->Bind<Cat::PropsInteraction::IRigidbodyConnectorService>().FromInstance(connector);
        container->Bind<IPointerInputHandler>().FromInstance(connector);
        container->Bind<GameLocations::ILocationService>().FromInstance(location);
        container->BindInstance(std::make_shared<Core::SceneEnvironment::SceneEnvironmentProvider>(
            camera, &raycastCamera, nullptr, nullptr, nullptr));
        container
            ->BindInterfacesAndSelfTo<CameraRelated::Services::CameraStateService,
                                      CameraRelated::Services::ICameraStateService>()
            .AsSingle();
        container
            ->BindInterfacesAndSelfTo<CameraRelated::Services::GameCameraScrollerService,
                                      CameraRelated::Services::IGameCameraScrollerService>()
            .AsSingle();
        uiRaycaster = &engine::GameObject::Create("GlobalUIRaycaster")
                           .AddComponent<UI::UIRaycaster::GlobalUIRaycaster>();
        container->BindInstance(*uiRaycaster);
        container->Start();
        loop = std::make_unique<engine::ContainerLoop>(*container);
        // The clickable was created by hand, outside the container, so its dependencies have to be
        // injected explicitly.
        container->InjectGameObject(clickableObject);
        container->InstantiateComponent<InputView>(engine::GameObject::Create("SceneInput"));
        // Runs one frame so that the view has started before a test begins. This is where the
        // first PointerUp record comes from.
        runtime.Frame(FRAME);
    }
    // The loop was built on a reference to the container, so it has to go before the container is
    // disposed.
    ~SceneInputTest() override {
        loop.reset();
        container->Dispose();
    }

    // Drops the depth: a script step needs only the pixel. The view later casts from that pixel
    // back into the scene.
    engine::Vector2 Pixel(const engine::Vector3& world) const {
        const engine::Vector3 screen = camera->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }

    // Plays the script: frame k of the script is the k-th frame run here; the clock moves `stepMs` before
    // every frame; `after` runs after every frame with its number.
    void Play(const std::string& script, int frames, double stepMs = 20,
              const std::function<void(int)>& after = {}) {
        // Each call builds a new platform and driver, so script frames count from 1 again, while
        // the scene, the clock and the recorded input carry on from the previous call.
        engine::HeadlessPlatformSettings settings;
        settings.Script = engine::PointerScript::Parse(script);
        engine::HeadlessPlatform platform(settings);
        engine::PlatformDriver driver(runtime, platform);
        for (int frame = 1; frame <= frames; ++frame) {
            // Moving the clock before the frame puts events of neighbouring frames exactly stepMs
            // apart: a press in frame 1 and a release in frame 4 at the default 20 ms are 60 ms
            // apart.
            clock->Advance(engine::TimeSpan::FromMilliseconds(stepMs));
            driver.RunFrame();
            if (after) {
                after(frame);
            }
        }
    }

    // Writes one JSON object per line. The closing newline lets steps be joined with +, and two
    // steps with the same frame number happen in that frame in the order they are joined.
    static std::string Step(int frame, const char* type, const engine::Vector2& pixel) {
        std::ostringstream line;
        line << R"({"frame": )" << frame << R"(, "type": ")" << type << R"(", "x": )" << pixel.x
             << R"(, "y": )" << pixel.y << "}\n";
        return line.str();
    }

    // An event system and a UI panel of 80 x 80 pixels centred on `pixel`.
    static void CoverWithUI(const engine::Vector2& pixel) {
        engine::GameObject::Create("EventSystem").AddComponent<engine::ui::EventSystem>();
        engine::GameObject& canvas = engine::GameObject::Create("Canvas");
        canvas.AddComponent<engine::ui::Canvas>();
        canvas.AddComponent<engine::ui::GraphicRaycaster>();
        engine::GameObject& panel = engine::GameObject::Create("Panel", &canvas.GetTransform());
        auto& rect = panel.ReplaceTransform<engine::ui::RectTransform>();
        rect.SetSizeDelta({80, 80});
        // The anchored position is measured from the centre of the screen, a pixel from its
        // corner, so half the screen size is taken off. On an 800 x 600 screen, pixel (500, 300)
        // becomes (100, 0).
        rect.SetAnchoredPosition(pixel - engine::Vector2(static_cast<float>(engine::Screen::Width()) / 2,
                                                         static_cast<float>(engine::Screen::Height()) / 2));
        panel.AddComponent<engine::ui::Image>();
        // Brings the canvases up to date at once, because the press may come in the very next
        // frame.
        engine::ui::Canvas::RefreshAll();
    }

    CameraState CameraStateNow() {
        return container->Resolve<CameraRelated::Services::ICameraStateService>()
            ->CurrentCameraState()
            .Value();
    }
    bool Scrolling() {
        return container->Resolve<CameraRelated::Services::GameCameraScrollerService>()->IsScrolling();
    }

    static constexpr float FRAME = 1.0f / 60.0f;
    // Declared first, so it exists before the constructor creates any game object and is destroyed
    // after the other members.
    engine::Runtime runtime;
    std::shared_ptr<engine::FakeClock> clock = std::make_shared<engine::FakeClock>();
    // Must follow the clock: members are built in order of declaration, and this one is built from
    // it.
    engine::ClockOverride clockOverride{clock};
    std::shared_ptr<InputStateService> inputState = std::make_shared<InputStateService>();
    std::shared_ptr<RecordingConnector> connector = std::make_shared<RecordingConnector>();
    std::shared_ptr<Cat::Testing::FakeLocationService> location =
        std::make_shared<Cat::Testing::FakeLocationService>();
    std::shared_ptr<engine::DiContainer> container = std::make_shared<engine::DiContainer>();
    std::unique_ptr<engine::ContainerLoop> loop;
    // These four pointers do not own what they point to; the constructor fills them in.
    engine::Camera* camera = nullptr;
    ClickableObject* clickable = nullptr;
    engine::Rigidbody* body = nullptr;
    UI::UIRaycaster::GlobalUIRaycaster* uiRaycaster = nullptr;
    // Raised by the handlers the constructor adds. They grow over the whole test, so loops that
    // check single cases set clicks back to 0.
    int clicks = 0;
    int clickablePresses = 0;
    int clickableReleases = 0;
};

// One press and release on the clickable: movedPixels is a signed horizontal shift of the release,
// heldMs the time between the two.
struct ClickCase {
    float movedPixels;
    double heldMs;
    bool clicks;
};

// Both limits are inclusive: 10 pixels after 100 ms still clicks, while 10.5 pixels or 101 ms
// alone is enough to fail. The case of -6 pixels shows that the distance counts, not the
// direction.
TEST_F(SceneInputTest, AClickNeedsTheReleaseWithinTenPixelsAndOneHundredMilliseconds) {
    const ClickCase cases[] = {
        {0.0f, 50, true}, {10.0f, 100, true}, {10.5f, 50, false}, {0.0f, 101, false}, {-6.0f, 80, true},
    };
    for (const ClickCase& c : cases) {
        clicks = 0;
        const engine::Vector2 press = Pixel({0, 0, 0});
        const std::string script =
            Step(1, "down", press) + Step(2, "up", engine::Vector2(press.x + c.movedPixels, press.y));
        // The press is in frame 1 and the release in frame 2, so a clock step of heldMs is exactly
        // the time the pointer is held.
        Play(script, 3, c.heldMs);
        EXPECT_EQ(clicks, c.clicks ? 1 : 0) << c.movedPixels << " px, " << c.heldMs << " ms";
    }
    // One press for each of the five cases: the clickable hears of the press even when no click
    // follows.
    EXPECT_EQ(clickablePresses, 5);
    EXPECT_EQ(connector->Count(InputTriggerType::PointerDown), 0)
        << "a press on a clickable never picks up its body";
}

// What lies between the camera and the clickable at the origin: a collider that neither clicks nor moves
// (a cabin's outer box, a trigger) lets the tap through; a body (the cat, a crate) takes it.
TEST_F(SceneInputTest, TheNearestClickableUnderTheFingerWinsUnlessABodyIsInFront) {
    struct Case {
        const char* name;
        bool trigger;
        bool body;
        bool clicks;
    };
    const Case cases[] = {
        {"solid box", false, false, true},
        {"trigger", true, false, true},
        {"body", false, true, false},
    };
    for (const Case& c : cases) {
        // With the camera at z = -10 and the clickable at z = 0, a box at z = -2 is met first on
        // the way to the clickable.
        engine::GameObject& front = Box(c.name, {0, 0, -2});
        front.GetComponent<engine::BoxCollider>()->SetIsTrigger(c.trigger);
        if (c.body) {
            front.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
        }
        // The box was made after the last frame, so physics has to take in its place before the
        // press is cast against it.
        engine::Physics::SyncTransforms();
        clicks = 0;
        Play(Step(1, "down", Pixel({0, 0, 0})) + Step(2, "up", Pixel({0, 0, 0})), 3);
        EXPECT_EQ(clicks, c.clicks ? 1 : 0) << c.name;
        engine::Object::Destroy(front);
        // A frame with an empty script lets the destroyed box leave the scene before the next case
        // puts its own in the same place.
        Play("", 1);
    }
}

// An interaction blocks the input and keeps one lever clicking (the locked cabin's flush): a clickable of
// the room in front of it, which takes no click now, does not hide it.
TEST_F(SceneInputTest, AClickableThatTakesTheClickNowWinsOverANearerOneThatDoesNot) {
    // Stands nearer to the camera than the fixture's clickable and keeps the default relation to
    // the input state, so it takes no click while the input is blocked.
    engine::GameObject& front = Box("Front", {0, 0, -2});
    auto& room = front.AddComponent<ClickableObject>();
    // Made after the fixture injected its own clickable, so it needs its own injection.
    container->InjectGameObject(front);
    int roomClicks = 0;
    room.OnClick().Add([&roomClicks] { ++roomClicks; });
    // Cuts the far clickable loose from the input state, so it goes on clicking under BLOCK.
    clickable->SetInputRelation(false);
    engine::Physics::SyncTransforms();
    const std::string tap = Step(1, "down", Pixel({0, 0, 0})) + Step(2, "up", Pixel({0, 0, 0}));

    inputState->SetInputState(InputState::BLOCK);
    Play(tap, 3);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(roomClicks, 0);
    inputState->SetInputState(InputState::INPUT);
    Play(tap, 3);
    // Still the 1 from the blocked tap, as the counter is not reset: the second tap went to the
    // nearer clickable alone.
    EXPECT_EQ(clicks, 1) << "both click: the nearer wins";
    EXPECT_EQ(roomClicks, 1);
}

TEST_F(SceneInputTest, APressAndAReleaseWithinOneFrameAreHandledInTheOrderTheyHappened) {
    const engine::Vector2 onBody = Pixel({2, 0, 0});
    const engine::Vector2 empty = Pixel({-2.5f, 1.5f, 0});
    std::vector<InputTriggerType> order;
    // Rebuilds the list of presses and releases from the records. Drags are left out because their
    // number depends on how the physics steps fall between the frames.
    const auto edges = [&] {
        order.clear();
        for (const InputData& record : connector->records) {
            if (record.TriggerType() != InputTriggerType::Drag) {
                order.push_back(record.TriggerType());
            }
        }
        return order;
    };

    // A tap on a body: picked up and let go in that frame.
    connector->records.clear();
    // Both steps carry frame 1, so the press has to be handled in full before the release. Handled
    // the other way round, the body would stay held.
    Play(Step(1, "down", onBody) + Step(1, "up", onBody), 2);
    EXPECT_EQ(edges(), (std::vector{InputTriggerType::PointerDown, InputTriggerType::PointerUp}));
    EXPECT_EQ(connector->Count(InputTriggerType::Drag), 0) << "nothing is held after the frame";

    // A tap on empty space: the scroll it starts ends in the same frame.
    Play(Step(1, "down", empty) + Step(1, "up", empty), 3);
    EXPECT_FALSE(Scrolling());
    EXPECT_EQ(CameraStateNow(), CameraState::DEFAULT);

    // A clickable tapped within one frame clicks.
    clicks = 0;
    Play(Step(1, "down", Pixel({0, 0, 0})) + Step(1, "up", Pixel({0, 0, 0})), 2);
    EXPECT_EQ(clicks, 1);

    // The release of a press and a new press in one frame (the pointer where the frame leaves it): the
    // new press stays open.
    connector->records.clear();
    // The first press is released in frame 4 and a second one starts in that same frame. Frame 5
    // is checked in the callback, while the second press is still open.
    Play(Step(1, "down", onBody) + Step(4, "up", onBody) + Step(4, "down", onBody) + Step(9, "up", onBody),
         10, 20, [&](int frame) {
             if (frame == 5) {
                 EXPECT_EQ(edges(), (std::vector{InputTriggerType::PointerDown, InputTriggerType::PointerUp,
                                                 InputTriggerType::PointerDown}));
                 EXPECT_EQ(connector->Last(InputTriggerType::PointerDown)->Rigidbody(), body);
             }
         });
    EXPECT_EQ(edges().back(), InputTriggerType::PointerUp);
    // A lower bound, since the number of physics steps that fit into the frames is not fixed to
    // the last one.
    EXPECT_GE(connector->Count(InputTriggerType::Drag), 3) << "held from frame 4 to 9";
    // The script ends with the pointer still down. From frame 4 on the scroll has to be running,
    // so the release in that frame must not end the scroll that the new press starts.
    Play(Step(1, "down", empty) + Step(4, "up", empty) + Step(4, "down", empty), 6, 20, [&](int frame) {
        if (frame >= 4) {
            EXPECT_TRUE(Scrolling()) << frame;
        }
    });
}

// A press on a clickable starts the scroll as well, so a finger that lands on a prop can still
// drag the camera.
TEST_F(SceneInputTest, APressOnAClickableOrOnEmptySpaceGoesToTheScroller) {
    const engine::Vector2 targets[] = {Pixel({0, 0, 0}), Pixel({-2.5f, 1.5f, 0})};
    for (const engine::Vector2& pixel : targets) {
        Play(Step(1, "down", pixel) + Step(3, "up", pixel), 4, 20, [&](int frame) {
            // Frame 2 lies between the press in frame 1 and the release in frame 3, so the scroll
            // must be visible here.
            if (frame == 2) {
                EXPECT_TRUE(Scrolling());
                EXPECT_EQ(CameraStateNow(), CameraState::SCROLLING);
            }
        });
        EXPECT_FALSE(Scrolling());
        EXPECT_EQ(CameraStateNow(), CameraState::DEFAULT);
    }
    EXPECT_EQ(connector->Count(InputTriggerType::PointerDown), 0);
}

TEST_F(SceneInputTest, APressOnABodySendsTheSphereCastsHitPointAndDragsFollowEveryPhysicsStep) {
    const engine::Vector2 press = Pixel({2, 0, 0});
    // The pointer rises 30 pixels in frame 2 and stays there until the release, so the press and
    // the release are at different heights.
    Play(Step(1, "down", press) + Step(2, "move", engine::Vector2(press.x, press.y + 30)) +
             Step(12, "up", engine::Vector2(press.x, press.y + 30)),
         13);
    const std::optional<InputData> down = connector->Last(InputTriggerType::PointerDown);
    ASSERT_TRUE(down.has_value());
    EXPECT_EQ(down->Rigidbody(), body);
    // The press sends the point where the cast met the body. The box reaches half a unit either
    // way from z = 0, which puts the face towards the camera at -0.5.
    EXPECT_NEAR(down->Position().z, -0.5f, 1e-3f) << "the front face of the body, not the z = 0 plane";
    EXPECT_FALSE(Scrolling());
    // 10 frames of 1/60 s held: 8 physics steps of 0.02 s.
    EXPECT_GE(connector->Count(InputTriggerType::Drag), 7);
    const std::optional<InputData> up = connector->Last(InputTriggerType::PointerUp);
    ASSERT_TRUE(up.has_value());
    EXPECT_NEAR(up->Position().z, 0.0f, 1e-4f) << "releases are on the plane";
    EXPECT_GT(up->Position().y, 0.2f);
    // The recorder moves nothing and gravity is off, so the body is still at its old place and the
    // raised pointer is still over it.
    EXPECT_EQ(up->Rigidbody(), body) << "the body under the finger at release";
}

TEST_F(SceneInputTest, BlockStopsPressesDragsAndReleasesButClickablesStillPressAndRelease) {
    // Drops the release sent at view start; otherwise the check for empty records at the end would
    // fail.
    connector->records.clear();
    inputState->SetInputState(InputState::BLOCK);
    // The same 60 ms tap is played twice under BLOCK. It clicks only when the clickable does not
    // follow the input state, which separates the press from the click.
    for (const bool followsInputState : {true, false}) {
        clicks = 0;
        clickable->SetInputRelation(followsInputState);
        const engine::Vector2 press = Pixel({0, 0, 0});
        Play(Step(1, "down", press) + Step(4, "up", press), 5);
        EXPECT_EQ(clicks, followsInputState ? 0 : 1);
    }
    const engine::Vector2 onBody = Pixel({2, 0, 0});
    // Held for several physics steps, so that drags would have been recorded if the block let them
    // through.
    Play(Step(1, "down", onBody) + Step(8, "up", onBody), 9);
    // One press for each pass of the loop; the press on the body adds none.
    EXPECT_EQ(clickablePresses, 2);
    // A lower bound, because a clickable can be told of a release more than once for one press, as
    // the state change test below shows.
    EXPECT_GE(clickableReleases, 2);
    EXPECT_TRUE(connector->records.empty()) << "no press, drag or release reaches the connector";
    EXPECT_FALSE(Scrolling());
    EXPECT_EQ(CameraStateNow(), CameraState::DEFAULT);
}

TEST_F(SceneInputTest, EveryStateChangeReleasesTheClickableAndAChangeToInputReleasesTheConnector) {
    EXPECT_EQ(connector->Count(InputTriggerType::PointerUp), 1) << "one release when the view starts";
    const engine::Vector2 press = Pixel({0, 0, 0});
    // The pointer is never released, so every release seen here comes from a state change. With
    // 200 ms steps frame 2 is already past the 100 ms click limit, so these releases cannot click.
    Play(Step(1, "down", press), 2, 200, [&](int frame) {
        if (frame != 2) {
            return;
        }
        ASSERT_TRUE(Scrolling());
        // Taken after the press, so the checks below count only the releases that the state
        // changes cause.
        const int releases = clickableReleases;

        inputState->SetInputState(InputState::BLOCK);
        EXPECT_EQ(clickableReleases, releases + 1);
        EXPECT_EQ(connector->Count(InputTriggerType::PointerUp), 1) << "BLOCK sends the connector nothing";
        EXPECT_TRUE(Scrolling()) << "nor the scroller";

        inputState->SetInputState(InputState::INPUT);
        EXPECT_EQ(clickableReleases, releases + 2);
        EXPECT_EQ(connector->Count(InputTriggerType::PointerUp), 2);
        EXPECT_FALSE(Scrolling());

        inputState->SetInputState(InputState::INPUT);
        EXPECT_EQ(connector->Count(InputTriggerType::PointerUp), 2) << "the same state is no change";
    });
    EXPECT_EQ(clicks, 0) << "the state changes came long after the press";
}

TEST_F(SceneInputTest, APressOverTheUIStartsNothingButItsReleaseStillReachesTheConnector) {
    const engine::Vector2 onBody = Pixel({2, 0, 0});
    CoverWithUI(onBody);
    // Cleared so that the single PointerUp expected below can only be the one from this script.
    connector->records.clear();
    Play(Step(1, "down", onBody) + Step(3, "up", onBody), 4);
    EXPECT_EQ(connector->Count(InputTriggerType::PointerDown), 0);
    EXPECT_FALSE(Scrolling());
    // The UI is asked about when a press starts, not when it ends: the release is passed on
    // although no press was.
    EXPECT_EQ(connector->Count(InputTriggerType::PointerUp), 1);
}

TEST_F(SceneInputTest, APressOverTheInventoryBarStartsNothingButItsReleaseStillReachesTheConnector) {
    // The bar covers the loose body's pixel; its canvas is laid out from the screen's centre.
    const engine::Vector2 onBody = Pixel({2, 0, 0});
    // Built by hand instead of with CoverWithUI: there is no event system here, and the canvas
    // raycaster is registered with the global UI raycaster as the inventory's.
    engine::GameObject& canvas = engine::GameObject::Create("InventoryCanvas");
    canvas.AddComponent<engine::ui::Canvas>();
    auto& inventoryRaycaster = canvas.AddComponent<engine::ui::GraphicRaycaster>();
    engine::GameObject& bar = engine::GameObject::Create("InventoryBar", &canvas.GetTransform());
    auto& rect = bar.ReplaceTransform<engine::ui::RectTransform>();
    rect.SetSizeDelta({80, 80});
    rect.SetAnchoredPosition(onBody - engine::Vector2(static_cast<float>(engine::Screen::Width()) / 2,
                                                      static_cast<float>(engine::Screen::Height()) / 2));
    bar.AddComponent<engine::ui::Image>();
    bar.AddComponent<UI::Root::Inventory::InventoryView>();
    engine::ui::Canvas::RefreshAll();
    uiRaycaster->SetRaycasterForUI(UI::UIRaycaster::Raycasters::InventoryUIRaycaster, &inventoryRaycaster);

    connector->records.clear();
    Play(Step(1, "down", onBody) + Step(3, "up", onBody), 4, 20, [&](int frame) {
        if (frame == 2) {
            EXPECT_FALSE(Scrolling());
        }
    });
    EXPECT_EQ(connector->Count(InputTriggerType::PointerDown), 0);
    EXPECT_EQ(connector->Count(InputTriggerType::PointerUp), 1);

    // Away from the bar the same raycaster lets the press through.
    const engine::Vector2 beside = Pixel({-2.5f, 1.5f, 0});
    // The press is left open, so the scroll is still running when it is checked.
    Play(Step(1, "down", beside), 2);
    EXPECT_TRUE(Scrolling());
}

// The drags follow the held pointer, not the target of the press, so the connector gets them even
// when it was never sent a press.
TEST_F(SceneInputTest, DragRecordsFollowEveryPhysicsStepWhileHeldWhereverThePressWent) {
    struct Case {
        const char* name;
        engine::Vector3 world;
        bool overUI;
    };
    // Over the UI last: the panel stays.
    const Case cases[] = {
        {"on a clickable", {0, 0, 0}, false},
        {"on empty space", {-2.5f, 1.5f, 0}, false},
        {"over the UI", {2, 0, 0}, true},
    };
    for (const Case& c : cases) {
        if (c.overUI) {
            CoverWithUI(Pixel(c.world));
        }
        connector->records.clear();
        const engine::Vector2 pixel = Pixel(c.world);
        Play(Step(1, "down", pixel) + Step(12, "up", pixel), 13);
        EXPECT_EQ(connector->Count(InputTriggerType::PointerDown), 0) << c.name;
        EXPECT_GE(connector->Count(InputTriggerType::Drag), 7) << c.name;
        const std::optional<InputData> drag = connector->Last(InputTriggerType::Drag);
        ASSERT_TRUE(drag.has_value()) << c.name;
        // A drag carries only a position; the body is named in presses and releases.
        EXPECT_EQ(drag->Rigidbody(), nullptr) << c.name;
        // The pixel was computed from a point on the z = 0 plane, so casting it back onto that
        // plane has to return the same point.
        EXPECT_NEAR(drag->Position().x, c.world.x, 1e-2f) << c.name << ": the pointer on the z = 0 plane";
        EXPECT_NEAR(drag->Position().y, c.world.y, 1e-2f) << c.name;
        EXPECT_NEAR(drag->Position().z, 0.0f, 1e-4f) << c.name;
    }
}

}  // namespace
}  // namespace game::InputRelated
