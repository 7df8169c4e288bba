/*
 * Builds a working gameplay layer in the GameplayScene constructor, in an order that matters:
 * screen templates, canvas and navigators, child container with its installers, start, injection,
 * first screen, one frame. The accessors then resolve the live objects from the containers on each
 * call, so tests act on the same instances as the states do. FakeZone stands in for a real
 * interaction zone, with events that a test raises by hand.
 */
#pragma once

// The gameplay layer over the real cat for tests: the cat's test scene, a canvas with the game's
// horizontal and vertical screen stacks (a bare main screen, the shop's stand-in and an interaction
// screen with its four panels, the dummy control and its controller), and, in a child of the scene container,
// the gameplay state machine and the zone collector. Included by tests only.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/di/DiContainer.h"
#include "engine/json/FieldCopier.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/Hud/UI/NavigatorsID/NavigatorsID.h"
#include "game/Hud/UI/Root/Screens/InteractionScreen.h"
#include "game/Hud/UI/Root/Screens/MainScreen.h"
#include "game/Hud/UI/UiTesting_test.h"
#include "game/Player/Cat/Testing/CatTestScene.h"
#include "game/Player/GameStateService/GameStateMachine.h"
#include "game/Player/GameStateService/GameStateMachineInstaller.h"
#include "game/Player/GameStateService/IInteractionZoneCollectorInstaller.h"
#include "game/Player/GameStateService/InteractionScreenControllerInstaller.h"
#include "game/Player/GameStateService/InteractionZoneCollector.h"
#include "packages/navigation/Stack/StackNavigatorInstaller.h"

namespace game::GameStateService::Testing {

// A zone that records its exits; it may raise its own finish from Exit, as the basketball hoop does.
class FakeZone final : public IInteractionZone {
public:
    Properties::ActivityType ActivityType() const override { return Properties::ActivityType::Play; }
    // The interface returns the public Triggered event itself, so whoever subscribes through it
    // hears Trigger.
    engine::Event<IInteractionZone&, std::shared_ptr<InteractionStateArgs>>& OnInteractionTriggered()
        override {
        return Triggered;
    }
    engine::Event<IInteractionZone&>& OnInteractionFinished() override { return Finished; }
    // The count goes up before the event: on the first exit a Finished handler already reads Exits
    // as 1. With FinishOnExit set, that handler runs while the caller is still inside Exit, which
    // tests reentrant handling.
    void Exit() override {
        ++Exits;
        if (FinishOnExit) {
            Finished(*this);
        }
    }
    void Trigger(std::shared_ptr<InteractionStateArgs> args) { Triggered(*this, std::move(args)); }

    engine::Event<IInteractionZone&, std::shared_ptr<InteractionStateArgs>> Triggered;
    engine::Event<IInteractionZone&> Finished;
    int Exits = 0;
    bool FinishOnExit = false;
};

// Needs no setup call: once constructed, the main screen is on the horizontal stack.
class GameplayScene {
public:
    GameplayScene() {
        engine::FieldCopier::Install();
        _templates.push_back(UI::Testing::TemplateFromJson("MainScreen", R"({
            "name": "MainScreen",
            "components": [{"type": "RectTransform"}, {"type": "MainScreen", "fields": {"_isPoolable": false}}]
        })"));
        // References in the fields are paths below the template's root, such as
        // SleepingControls/Timer/Text, so renaming a child means changing its path too. Buy
        // carries both a Button and a PText, which is why two fields share that path and differ in
        // the component. The four panels start inactive, so a test can tell when a state has
        // switched one on.
        _templates.push_back(UI::Testing::TemplateFromJson("InteractionScreen", R"({
            "name": "InteractionScreen",
            "components": [
                {"type": "RectTransform"},
                {"type": "InteractionScreen", "fields": {"_isPoolable": false, "_propertyPanel": "PropertyPanel",
                    "_cartControls": "CartControls", "_dummyControl": "DummyControl",
                    "_sleepingControls": "SleepingControls"}},
                {"type": "InteractionScreenControllerInstaller",
                    "fields": {"_interactionScreen": {"ref": "", "component": "InteractionScreen"}}}
            ],
            "children": [
                {"name": "PropertyPanel", "active": false, "components": [{"type": "RectTransform"}]},
                {"name": "CartControls", "active": false, "components": [{"type": "RectTransform"},
                    {"type": "CartControls", "fields": {
                        "_rightButton": {"ref": "CartControls/Right", "component": "HoldableButton"},
                        "_leftButton": {"ref": "CartControls/Left", "component": "HoldableButton"}}}],
                 "children": [
                    {"name": "Left", "components": [{"type": "RectTransform"}, {"type": "HoldableButton"}]},
                    {"name": "Right", "components": [{"type": "RectTransform"}, {"type": "HoldableButton"}]}]},
                {"name": "DummyControl", "active": false, "components": [{"type": "RectTransform"}, {"type": "DummyControl"}]},
                {"name": "SleepingControls", "active": false, "components": [{"type": "RectTransform"},
                    {"type": "SleepingControls", "fields": {
                        "_rewardButton": {"ref": "SleepingControls/Reward", "component": "Button"},
                        "_buyButton": {"ref": "SleepingControls/Buy", "component": "Button"},
                        "_timerContainer": "SleepingControls/Timer",
                        "_timerText": {"ref": "SleepingControls/Timer/Text", "component": "Text"},
                        "_buyText": {"ref": "SleepingControls/Buy", "component": "PText"}}}],
                 "children": [
                    {"name": "Reward", "components": [{"type": "RectTransform"}, {"type": "Button"}]},
                    {"name": "Buy", "components": [{"type": "RectTransform"}, {"type": "Button"}, {"type": "PText"}]},
                    {"name": "Timer", "components": [{"type": "RectTransform"}], "children": [
                        {"name": "Text", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]}
            ]
        })"));

        // The constructor pushes neither this screen nor the next; as templates they let a test
        // put another screen on the stack.
        _templates.push_back(UI::Testing::TemplateFromJson("ShopScreen", R"({
            "name": "ShopScreen",
            "components": [{"type": "RectTransform"}, {"type": "ShopScreen", "fields": {"_isPoolable": false}}]
        })"));
        _templates.push_back(UI::Testing::TemplateFromJson("FoodScreen", R"({
            "name": "FoodScreen",
            "components": [{"type": "RectTransform"}, {"type": "FoodScreen", "fields": {"_isPoolable": false}}]
        })"));

        // Must exist before AddNavigator, which parents each navigator to it.
        canvas = &engine::GameObject::Create("GameNavigators");
        canvas->AddComponent<engine::ui::Canvas>();
        horizontalInstaller = AddNavigator(Core::NavigatorUtils::NavigatorsID::GameScreensHorizontal);
        // The settings take the address of each template's root while _templates keeps the
        // templates themselves, and they are filled before the installers run below.
        for (const auto& screen : _templates) {
            horizontalInstaller->Settings().ScreensTemplates.emplace_back(&screen->Root());
        }
        // This navigator gets no templates and no first screen, so a state has to cope with an
        // empty vertical stack.
        AddNavigator(Core::NavigatorUtils::NavigatorsID::GameScreensVertical);

        // A child container keeps the gameplay bindings apart while the cat scene's own services
        // can still be resolved through the parent.
        container = cat.container->CreateChild();
        // Finds the navigator installers added above; true takes in inactive objects as well.
        for (auto* installer : canvas->GetComponentsInChildren<engine::InstallerComponent>(true)) {
            container->Install(*installer);
        }
        container->Install<GameStateMachineInstaller>();
        container->Install<IInteractionZoneCollectorInstaller>();
        // Start comes after the last Install, and the canvas is injected only then, when the
        // bindings are complete.
        container->Start();
        container->InjectGameObject(*canvas);
        // With the main screen on top, an interaction entry finds it as the current screen and can
        // set its ManualActivation.
        horizontal().Push<UI::Root::Screens::MainScreen>();
        cat.Frame();
    }

    // Looks the navigator up by the same id constant that AddNavigator gave its installer; the two
    // have to agree.
    Navigation::Stack::StackNavigator& horizontal() {
        return *container->Resolve<Navigation::Stack::StackNavigator>(
            Core::NavigatorUtils::NavigatorsID::GameScreensHorizontal);
    }
    Navigation::Stack::StackNavigator& vertical() {
        return *container->Resolve<Navigation::Stack::StackNavigator>(
            Core::NavigatorUtils::NavigatorsID::GameScreensVertical);
    }
    GameStateMachine& machine() { return *container->Resolve<GameStateMachine>(); }
    InteractionZoneCollector& collector() { return *container->Resolve<InteractionZoneCollector>(); }
    // Asked of the cat scene's container, where the service is bound, rather than of the child.
    InputRelated::InputStateService& input() {
        return *cat.container->Resolve<InputRelated::InputStateService>();
    }
    // Gives "none" while the machine has no current state, so a test can compare plain strings in
    // either case.
    std::string State() {
        const auto state = machine().CurrentState().Value();
        return state ? std::string(state->GetTypeName()) : "none";
    }
    // Null unless an interaction screen is on top; right after construction the main screen is
    // there, so the result is null.
    UI::Root::Screens::InteractionScreen* Screen() {
        return dynamic_cast<UI::Root::Screens::InteractionScreen*>(horizontal().Current());
    }

    // Declared first, so it is built before the constructor body uses it and destroyed after the
    // child container's pointer is released.
    Cat::Testing::CatTestScene cat;
    engine::GameObject* canvas = nullptr;
    Navigation::Stack::StackNavigatorInstaller* horizontalInstaller = nullptr;
    std::shared_ptr<engine::DiContainer> container;

private:
    // Uses the id twice, as the object's name and as the navigator's id. The id must be set before
    // the constructor runs the installers.
    Navigation::Stack::StackNavigatorInstaller* AddNavigator(const char* id) {
        engine::GameObject& object = engine::GameObject::Create(id);
        // The returned transform is the new one, so parent and anchors are set on it after the
        // replacement.
        auto& rect = object.ReplaceTransform<engine::ui::RectTransform>();
        rect.SetParent(&canvas->GetTransform());
        // Anchors from 0,0 to 1,1 with a zero size delta stretch the navigator over the whole
        // canvas.
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({1, 1});
        rect.SetSizeDelta({0, 0});
        auto& installer = object.AddComponent<Navigation::Stack::StackNavigatorInstaller>();
        installer.SetNavigatorId(id);
        return &installer;
    }

    // Owns the templates whose roots the horizontal navigator's settings refer to.
    std::vector<std::shared_ptr<engine::Template>> _templates;
};

}  // namespace game::GameStateService::Testing
