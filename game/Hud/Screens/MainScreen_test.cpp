/*
 * Builds a small main screen from JSON and checks its start state, the camera steps of its arrows
 * and the swap between the normal and the weapon HUD. Before each test SetUp instantiates the
 * template, starts a controller over fake movement and camera services and runs one frame. The
 * navigator and the inventory service are null, so the tests leave the customization and shop
 * buttons unpressed and switch the weapon layout by calling the screen directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/ui/PointerEventData.h"
#include "game/Hud/Screens/MainScreenController.h"
#include "game/Hud/Screens/Testing_test.h"
#include "game/Hud/UI/UiTesting_test.h"

namespace game::Screens {
namespace {

using UI::Root::Screens::MainScreen;

// The arrows are active here and the weapon input is not: the arrows found hidden after the start
// were hidden by code, not by the template.
constexpr const char* SCREEN = R"({
  "name": "MainScreen",
  "components": [{"type": "RectTransform"},
    {"type": "MainScreen", "fields": {"_isPoolable": false,
      "_customizationButton": {"ref": "Customization", "component": "Button"},
      "_shopButton": {"ref": "Shop", "component": "Button"},
      "_uiElements": ["Customization", "Shop"],
      "_weaponInputView": "WeaponInput", "_cameraMoveArrows": "Arrows",
      "_leftArrow": {"ref": "Arrows/Left", "component": "HoldableButton"},
      "_rightArrow": {"ref": "Arrows/Right", "component": "HoldableButton"}}}],
  "children": [
    {"name": "Customization", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]},
    {"name": "Shop", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]},
    {"name": "WeaponInput", "active": false, "components": [{"type": "RectTransform"}]},
    {"name": "Arrows", "components": [{"type": "RectTransform"}], "children": [
      {"name": "Left", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "HoldableButton"}]},
      {"name": "Right", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "HoldableButton"}]}]}
  ]
})";

class MainScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        _template = UI::Testing::TemplateFromJson("MainScreen", SCREEN);
        _root = &UI::Testing::InstantiateInto(*_template, _container);
        _screen = _root->GetComponent<MainScreen>();
        // The arguments follow the controller's Uses list: screen, navigator, movement, camera,
        // inventory. The screen is a component of _root, so the shared pointer gets a deleter that
        // does nothing.
        _controller = engine::MakeWith<MainScreenController>(
            std::shared_ptr<MainScreen>(_screen, [](MainScreen*) {}), nullptr, _movement, _camera, nullptr);
        // The controller is made by hand and not by the container, so the test has to start it.
        _controller->Initialize();
        _runtime.Frame(FRAME);
    }

    static constexpr float FRAME = 1.0f / 50.0f;
    engine::Runtime _runtime;
    engine::DiContainer _container;
    std::shared_ptr<engine::Template> _template;
    engine::GameObject* _root = nullptr;
    MainScreen* _screen = nullptr;
    std::shared_ptr<Testing::FakeMovement> _movement = std::make_shared<Testing::FakeMovement>();
    std::shared_ptr<Testing::FakeCamera> _camera = std::make_shared<Testing::FakeCamera>();
    std::shared_ptr<MainScreenController> _controller;
};

TEST_F(MainScreenTest, StartHandsOverTheCustomizationButtonAndHidesTheArrows) {
    EXPECT_EQ(_movement->customizationButton, _screen->CustomizationButtonTransform());
    EXPECT_FALSE(_screen->CameraMoveArrows()->ActiveSelf());
    // Asked twice because each call must give a new object with the same contents; a change to one
    // then cannot show up in the other.
    const auto first = _screen->HeaderSetup();
    const auto second = _screen->HeaderSetup();
    EXPECT_NE(first, second);
    for (const auto& setup : {first, second}) {
        EXPECT_TRUE(setup->headerEnabled);
        EXPECT_TRUE(setup->softCurrencyEnabled);
        EXPECT_TRUE(setup->hardCurrencyEnabled);
        EXPECT_FALSE(setup->closeButtonEnabled);
        EXPECT_FALSE(setup->closeButtonHandler);
    }
}

TEST_F(MainScreenTest, AnArrowHeldForNFramesStepsTheCameraNTimes) {
    // Initialize has hidden the arrows, so they are shown again before one is held.
    _screen->ChangeWeaponArrowsStatus(true);
    engine::ui::PointerEventData pointer;
    _screen->LeftArrow()->OnPointerDown(pointer);
    for (int i = 0; i < 4; ++i) {
        _runtime.Frame(FRAME);
    }
    _screen->LeftArrow()->OnPointerUp(pointer);
    _runtime.Frame(FRAME);
    _screen->RightArrow()->OnPointerDown(pointer);
    _screen->RightArrow()->OnPointerUp(pointer);
    // A press with its release counts one step even without a frame between them, as the right
    // arrow shows with its single 1. The left arrow adds one for each of the four frames it is
    // held: 1 + 4 = 5 steps of -1.
    EXPECT_EQ(_camera->steps, (std::vector<int>{-1, -1, -1, -1, -1, 1}));

    // LateDispose empties the arrows' callbacks, so the next press reaches no camera and the count
    // stays at six.
    _controller->LateDispose();
    _screen->LeftArrow()->OnPointerDown(pointer);
    EXPECT_EQ(_camera->steps.size(), 6u) << "no steps after the controller's end";
}

TEST_F(MainScreenTest, WeaponModeSwapsTheHudForTheWeaponSurface) {
    _screen->ChangeUIStatus(false);
    EXPECT_FALSE(_root->GetTransform().Find("Shop")->GetGameObject().ActiveSelf());
    EXPECT_FALSE(_root->GetTransform().Find("Customization")->GetGameObject().ActiveSelf());
    EXPECT_TRUE(_screen->WeaponInputView()->ActiveSelf());
    _screen->ChangeUIStatus(true);
    // The second call checks that showing a HUD already on screen changes nothing, as a toggle
    // would.
    _screen->ChangeUIStatus(true);
    EXPECT_TRUE(_root->GetTransform().Find("Shop")->GetGameObject().ActiveSelf());
    EXPECT_FALSE(_screen->WeaponInputView()->ActiveSelf());
}

}  // namespace
}  // namespace game::Screens
