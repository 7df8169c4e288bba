/*
 * Runs the gameplay state machine, the zone collector and the states together in a GameplayScene,
 * with fake zones as the source of triggers. A test triggers a zone, advances the scene by frames
 * or seconds, and compares state names, input and camera values, screens and exit counts. The
 * advance matters because SwitchState returns before the states have followed, while the collector
 * reacts to StateExited inside the call itself. That is why a zone's exit can be checked with no
 * frame in between, but a state name cannot.
 */
#include "game/Player/GameStateService/GameStateMachine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "game/Player/CameraRelated/Services/CameraStateService.h"
#include "game/Player/GameStateService/DefaultGameplayArgs.h"
#include "game/Player/GameStateService/States/Default/DefaultGameplayState.h"
#include "game/Player/GameStateService/Testing_test.h"

namespace game::GameStateService {
namespace {

using Items = GameplayInteractionItems;
using Testing::FakeZone;
using Testing::GameplayScene;

std::string Name(InputRelated::InputState state) {
    return state == InputRelated::InputState::BLOCK ? "BLOCK" : "INPUT";
}
// The third result keeps an unexpected camera state from reading as DEFAULT in a comparison.
std::string Name(CameraRelated::Services::CameraState state) {
    return state == CameraRelated::Services::CameraState::LOCK_SCROLLING ? "LOCK_SCROLLING"
           : state == CameraRelated::Services::CameraState::DEFAULT      ? "DEFAULT"
                                                                         : "other";
}

// Builds interaction arguments with no delay and no actions; a test adds those afterwards. The
// entry point text is the one the first test looks for in the log.
std::shared_ptr<InteractionStateArgs> Args(std::vector<Items> disable, std::vector<Items> enable = {}) {
    auto args = std::make_shared<InteractionStateArgs>("game::Test::TestZone");
    args->ItemsToDisable = std::move(disable);
    args->ItemsToEnable = std::move(enable);
    return args;
}

// Gives each test a scene with one registered zone and a record of the IsActiveZone values.
// Members are destroyed in reverse order, so _active is gone before _scene; this is why the
// destructor has to end the subscription first.
class GameStateMachineTest : public ::testing::Test {
protected:
    // Subscribes before a test can trigger the zone, so _active holds the values from the first
    // entry on.
    GameStateMachineTest() {
        _scene.collector().Register(_zone);
        _activeSubscription = _scene.collector().IsActiveZone().AsObservable().Subscribe(
            [this](bool active) { _active.push_back(active); });
    }
    // The scene's teardown may still change the zone state; nothing records it past the test.
    ~GameStateMachineTest() override { _activeSubscription->Dispose(); }
    std::string CameraState() {
        return Name(_scene.cat.container->Resolve<CameraRelated::Services::ICameraStateService>()
                        ->CurrentCameraState()
                        .Value());
    }
    // Gives null while the horizontal stack's current screen is of another type, so check the
    // result before using it.
    UI::Root::Screens::MainScreen* Main() {
        return dynamic_cast<UI::Root::Screens::MainScreen*>(_scene.horizontal().Current());
    }

    engine::LogCapture _log;
    FakeZone _zone;  // outlives the collector, as registered zones do
    GameplayScene _scene;
    std::vector<bool> _active;
    std::shared_ptr<engine::IDisposable> _activeSubscription;
};

// Follows one interaction from trigger to idle. The entry action records what is already in place
// when it runs, which pins the order: log line, main screen flag, interaction screen, item
// switches. The second half leaves by the close button and separates what happens at once (the
// zone's exit, the screen's removal) from what waits for the delay.
TEST_F(GameStateMachineTest, TheEntryRunsInItsOrderAndTheExitButtonLeavesOnceAfterTheExitDelay) {
    UI::Root::Screens::MainScreen* main = Main();
    ASSERT_NE(main, nullptr);
    auto args = Args({Items::UI, Items::INPUT, Items::CAMERA}, {Items::PROPERTY, Items::SLEEPING_CONTROLS});
    // Long enough to look at the scene during the wait: 1.9 seconds later the exit action has not
    // run, and 0.2 more bring the total to 2.1, past the limit of 2.
    args->ExitDelay = 2;
    std::vector<std::string> seen;
    // Only records and asserts nothing, so a missing screen shows up as "no screen" in the
    // comparison below instead of being dereferenced; the screen test before each panel read
    // serves the same end.
    args->OnEntryAction = [&] {
        seen.push_back(_log.Contains("Interaction start by:game::Test::TestZone") ? "logged" : "not logged");
        seen.push_back(main->ManualActivation ? "flag" : "no flag");
        UI::Root::Screens::InteractionScreen* screen = _scene.Screen();
        seen.push_back(screen ? "screen" : "no screen");
        seen.push_back(Name(_scene.input().CurrentInputState().Value()) + " " + CameraState());
        seen.push_back(screen && screen->PropertyPanel()->ActiveSelf() &&
                               screen->SleepingControls()->ActiveSelf() &&
                               !screen->CartControls()->ActiveSelf()
                           ? "panels"
                           : "no panels");
        seen.push_back(main->GetGameObject().ActiveSelf() ? "main shown" : "main hidden");
    };
    int exitActions = 0;
    args->OnExitAction = [&] { ++exitActions; };
    _zone.Trigger(args);
    _scene.cat.Frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"logged", "flag", "screen", "BLOCK LOCK_SCROLLING", "panels",
                                              "main hidden"}));
    EXPECT_EQ(_scene.State(), "InteractionZoneState");
    EXPECT_EQ(_scene.cat.State(), "CatInteractionState");
    EXPECT_EQ(_scene.collector().CurrentZone(), &_zone);
    EXPECT_EQ(_active, std::vector<bool>{true});

    // The exit button: the screen goes at once, the items come back two seconds later.
    ASSERT_NE(_scene.Screen(), nullptr);
    // The press reaches the collector through the controller's SwitchState and the StateExited
    // event within this call, so the zone's exit and the false value are there before the next
    // frame.
    _scene.Screen()->HandleCloseButtonClick();
    _scene.Screen();
    EXPECT_EQ(_zone.Exits, 1);
    EXPECT_EQ(_active, (std::vector<bool>{true, false}));
    _scene.cat.Frame();
    EXPECT_EQ(Main(), main);
    // The main screen is back on top, yet the state and the blocked input must hold until the
    // delay has passed.
    EXPECT_EQ(_scene.State(), "InteractionZoneState");
    EXPECT_EQ(_scene.input().CurrentInputState().Value(), InputRelated::InputState::BLOCK);
    _scene.cat.Seconds(1.9f);
    EXPECT_EQ(exitActions, 0);
    _scene.cat.Seconds(0.2f);
    EXPECT_EQ(exitActions, 1);
    EXPECT_EQ(_scene.State(), "DefaultGameplayState");
    EXPECT_EQ(_scene.input().CurrentInputState().Value(), InputRelated::InputState::INPUT);
    EXPECT_EQ(CameraState(), "DEFAULT");
    EXPECT_TRUE(main->GetGameObject().ActiveSelf());
    EXPECT_FALSE(main->ManualActivation);  // cleared when it became active again
    auto* state =
        dynamic_cast<States::Default::DefaultGameplayState*>(_scene.machine().CurrentState().Value().get());
    ASSERT_NE(state, nullptr);
    // This name shows that the switch came from the screen's controller: the collector's own
    // switches to DEFAULT pass arguments without an entry point.
    EXPECT_EQ(state->EntryArgs()->EntryPoint, "InteractionScreenController");
    EXPECT_EQ(_zone.Exits, 1);
    EXPECT_EQ(_scene.cat.State(), "CatIdleState");
}

// Runs one item per row, in one list with the other left empty, and reads the same observer after
// entry and after exit. Each row builds its own zone and scene, so nothing carries over from the
// row before; the fixture's pair stays idle.
TEST_F(GameStateMachineTest, EachItemActsOnlyFromItsOwnList) {
    struct Case {
        Items item;
        bool inDisableList;
        // What the item changes, observed at entry and after the exit.
        std::function<std::string(GameplayScene&)> observe;
        std::string atEntry;
        std::string afterExit;
    };
    auto input = [](GameplayScene& s) { return Name(s.input().CurrentInputState().Value()); };
    auto camera = [](GameplayScene& s) {
        return Name(s.cat.container->Resolve<CameraRelated::Services::ICameraStateService>()
                        ->CurrentCameraState()
                        .Value());
    };
    auto catShown = [](GameplayScene& s) {
        return s.cat.cat->GetGameObject().ActiveSelf() ? "shown" : "hidden";
    };
    auto catState = [](GameplayScene& s) { return s.cat.State(); };
    // Gives one digit per panel in the order property, cart, dummy, sleeping, so "0100" means that
    // only the cart controls are active. After the exit there is no screen to read, hence the
    // separate text.
    auto panel = [](GameplayScene& s) {
        UI::Root::Screens::InteractionScreen* screen = s.Screen();
        if (!screen) {
            return std::string("no screen");
        }
        std::string text;
        for (engine::GameObject* p : {screen->PropertyPanel(), screen->CartControls(), screen->DummyControl(),
                                      screen->SleepingControls()}) {
            text += p->ActiveSelf() ? "1" : "0";
        }
        return text;
    };
    // Two rows put an item in the list where it has no effect: INPUT to enable leaves the input at
    // INPUT, and PROPERTY to disable leaves the panels at "0000".
    for (const Case& c : std::vector<Case>{
             {Items::INPUT, true, input, "BLOCK", "INPUT"},
             {Items::INPUT, false, input, "INPUT", "INPUT"},
             {Items::CAMERA, true, camera, "LOCK_SCROLLING", "DEFAULT"},
             {Items::CAT_VISIBILITY, true, catShown, "hidden", "shown"},
             {Items::CAT_STATE, true, catState, "CatInteractionState", "CatIdleState"},
             {Items::PROPERTY, false, panel, "1000", "no screen"},
             {Items::CART_CONTROLS, false, panel, "0100", "no screen"},
             {Items::DUMMY_CONTROL, false, panel, "0010", "no screen"},
             {Items::SLEEPING_CONTROLS, false, panel, "0001", "no screen"},
             {Items::PROPERTY, true, panel, "0000", "no screen"},
         }) {
        // Names the row in a failure message, since the checks below are shared by all rows.
        SCOPED_TRACE(ToString(c.item) + (c.inDisableList ? " to disable" : " to enable"));
        // Declared before the scene so that it is destroyed after it; the collector holds a plain
        // pointer to the zone.
        FakeZone zone;
        GameplayScene scene;
        scene.collector().Register(zone);
        zone.Trigger(c.inDisableList ? Args({c.item}) : Args({}, {c.item}));
        scene.cat.Frame();
        EXPECT_EQ(c.observe(scene), c.atEntry);
        // Leaves through the machine itself, without the button or the zone. The delay is 0 here,
        // so a few frames are enough for the exit and the entry into the default state.
        scene.machine().SwitchState(GameStateType::DEFAULT, std::make_shared<DefaultGameplayArgs>());
        scene.cat.Frames(3);
        EXPECT_EQ(scene.State(), "DefaultGameplayState");
        EXPECT_EQ(c.observe(scene), c.afterExit);
    }
}

// The UI item is what hides the main screen. With only CAT_RAGDOLL in the list, the main screen
// has to stay active although an interaction is running.
TEST_F(GameStateMachineTest, WithoutUiTheMainScreenStaysShownUnderTheInteraction) {
    _zone.Trigger(Args({Items::CAT_RAGDOLL}));
    _scene.cat.Frame();
    UI::Root::Screens::MainScreen* main = nullptr;
    // Searches the canvas instead of calling Main(), which sees only the stack's current screen
    // and gives null when that is a different one.
    for (auto* screen : _scene.canvas->GetComponentsInChildren<UI::Root::Screens::MainScreen>(true)) {
        main = screen;
    }
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->GetGameObject().ActiveSelf());
    EXPECT_EQ(_scene.cat.State(), "CatInteractionState");
}

// Covers the collector's two guards: a trigger is dropped while its recorded type is INTERACTION,
// and a finish is dropped unless it comes from the current zone.
TEST_F(GameStateMachineTest, ASecondTriggerIsIgnoredWhileAZoneIsActive) {
    FakeZone other;
    _scene.collector().Register(other);
    // The local zone ends before the fixture's scene does, so it must leave the collector first.
    // The guard is declared after the zone and therefore runs before the zone is destroyed.
    struct Unregister {
        InteractionZoneCollector& collector;
        FakeZone& zone;
        ~Unregister() { collector.Unregister(zone); }
    } unregister{_scene.collector(), other};
    _scene.collector().Register(other);  // once only
    _zone.Trigger(Args({Items::INPUT}));
    _scene.cat.Frame();
    other.Trigger(Args({Items::CAMERA}));
    _scene.cat.Frames(2);
    EXPECT_EQ(_scene.collector().CurrentZone(), &_zone);
    EXPECT_EQ(_active, std::vector<bool>{true});
    // The ignored trigger asked for CAMERA, so an unchanged camera shows that its arguments never
    // reached a state.
    EXPECT_EQ(CameraState(), "DEFAULT");
    // A finish from a zone that is not current is ignored.
    other.Finished(other);
    EXPECT_EQ(_scene.collector().CurrentZone(), &_zone);
}

// Neither path has the zone raise its finished event: the collector itself asks for DEFAULT, and
// the resulting StateExited exits the zone. The zone is then registered again, to show that it can
// be used after being removed.
TEST_F(GameStateMachineTest, UnregisteringTheCurrentZoneOrDisposingTheCollectorLeavesTheInteraction) {
    _zone.Trigger(Args({Items::INPUT}));
    _scene.cat.Frame();
    _scene.collector().Unregister(_zone);
    _scene.collector().Unregister(_zone);  // not registered any more: ignored
    _scene.cat.Frames(3);
    // Still one exit after two calls to Unregister, because the second finds no entry and returns.
    EXPECT_EQ(_zone.Exits, 1);
    EXPECT_EQ(_scene.State(), "DefaultGameplayState");
    EXPECT_EQ(_scene.input().CurrentInputState().Value(), InputRelated::InputState::INPUT);
    // An unregistered zone no longer triggers.
    _zone.Trigger(Args({Items::INPUT}));
    EXPECT_EQ(_scene.collector().CurrentZone(), nullptr);

    _scene.collector().Register(_zone);
    _zone.Trigger(Args({Items::INPUT}));
    _scene.cat.Frame();
    // Dispose drops the zones' handlers but still listens to StateExited, so its own switch to
    // DEFAULT brings the second exit.
    _scene.collector().Dispose();
    _scene.cat.Frames(3);
    EXPECT_EQ(_zone.Exits, 2);
    EXPECT_EQ(_scene.State(), "DefaultGameplayState");
    EXPECT_EQ(_active, (std::vector<bool>{true, false, true, false}));
}

// The zone finishes from inside its own Exit, so a second SwitchState runs within the first. The
// collector has already set its type back to DEFAULT by then, so the nested StateExited does not
// call Exit again, and the exit action also runs once.
TEST_F(GameStateMachineTest, AZoneFinishingFromItsOwnExitLeavesTheInteractionStateOnce) {
    _zone.FinishOnExit = true;
    auto args = Args({Items::INPUT});
    args->ExitDelay = 0.5f;
    int exitActions = 0;
    args->OnExitAction = [&] { ++exitActions; };
    std::vector<std::string> exited;
    // Added before the trigger, so the first recorded value is DEFAULT, the type left on the way
    // into the interaction.
    const engine::EventHandle recording =
        _scene.machine().StateExited().Add([&](GameStateType type) { exited.push_back(ToString(type)); });
    _zone.Trigger(args);
    _scene.cat.Frame();
    _scene.machine().SwitchState(GameStateType::DEFAULT, std::make_shared<DefaultGameplayArgs>("game::Test"));
    _scene.cat.Seconds(1);
    EXPECT_EQ(_zone.Exits, 1);
    EXPECT_EQ(exitActions, 1);
    // Both switches raise StateExited (the zone's, inside the first raise, before the type is recorded);
    // the second merges into the first transition.
    EXPECT_EQ(exited, (std::vector<std::string>{"DEFAULT", "INTERACTION", "INTERACTION"}));
    EXPECT_EQ(_scene.State(), "DefaultGameplayState");
    EXPECT_EQ(_scene.input().CurrentInputState().Value(), InputRelated::InputState::INPUT);
    // The locals it records into end here; the scene's teardown comes later.
    _scene.machine().StateExited().Remove(recording);
    args->OnExitAction = nullptr;
}

// Requests made during a transition are kept and followed in turn. These switches go straight to
// the machine, so the second interaction has no zone behind it.
TEST_F(GameStateMachineTest, ASwitchToAnotherStateWaitsForTheRunningOneAndAnUnknownTypeEntersNothing) {
    auto args = Args({Items::INPUT});
    args->ExitDelay = 1;
    _zone.Trigger(args);
    _scene.cat.Frame();
    _scene.machine().SwitchState(GameStateType::DEFAULT, std::make_shared<DefaultGameplayArgs>());
    // Back into an interaction while the exit delay runs: it starts once the default state is entered.
    _scene.machine().SwitchState(GameStateType::INTERACTION, Args({Items::CAMERA}));
    _scene.cat.Seconds(0.5f);
    // Half of the one-second delay has passed: the first interaction is still the current state,
    // but its screen is already gone.
    EXPECT_EQ(_scene.State(), "InteractionZoneState");
    EXPECT_EQ(_scene.Screen(), nullptr);
    // Now 1.1 seconds have passed, so the default state was entered and the second interaction
    // followed. Both interactions have the same state name; the new screen and the locked camera
    // tell them apart.
    _scene.cat.Seconds(0.6f);
    EXPECT_EQ(_scene.State(), "InteractionZoneState");
    EXPECT_NE(_scene.Screen(), nullptr);
    EXPECT_EQ(CameraState(), "LOCK_SCROLLING");

    // The enum has no value 7. The machine takes it as its current type, but no state is entered
    // and the running one stays.
    _scene.machine().SwitchState(static_cast<GameStateType>(7), std::make_shared<DefaultGameplayArgs>());
    _scene.cat.Frames(3);
    EXPECT_EQ(_scene.machine().CurrentType(), static_cast<GameStateType>(7));
    EXPECT_EQ(_scene.State(), "InteractionZoneState");
}

}  // namespace
}  // namespace game::GameStateService
