// The mall's shipped wardrobe corner over the real cat: tapped, or with the cat dropped on it, it opens the
// customisation screen on the game screen stack.

#include "game/World/CatInteractableObjectsBase/CustomizationZone.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/Hud/UI/NavigatorsID/NavigatorsID.h"
#include "game/Hud/UI/Root/Screens/CustomizationScreen/CustomizationScreen.h"
#include "game/Hud/UI/UiTesting_test.h"
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"
#include "game/Player/Cat/Testing/CatTestScene.h"
#include "game/World/CatInteractableObjectsBase/PlaceFakes_test.h"
#include "packages/navigation/Stack/StackNavigator.h"
#include "packages/navigation/Stack/StackNavigatorInstaller.h"

namespace game::CatInteractableObjectsBase {
namespace {

using Core::NavigatorUtils::NavigatorsID;

// Counts the PointerUp calls, the one scroller call that the zone makes; the other two methods do
// nothing.
class RecordingScroller final : public CameraRelated::Services::IGameCameraScrollerService {
public:
    void PointerDown(const engine::Plane&) override {}
    void PointerUp() override { ++PointerUps; }
    void ForceScrollingDisable() override {}
    int PointerUps = 0;
};

// Builds the navigator stack by hand and places the corner in the scene of the real cat. The child
// container carries the fakes, so the zone is injected with them, while the scene's own container
// keeps its bindings.
class CustomizationZoneTest : public ::testing::Test {
protected:
    CustomizationZoneTest() {
        engine::GameObject& canvas = engine::GameObject::Create("GameNavigators");
        canvas.AddComponent<engine::ui::Canvas>();
        engine::GameObject& stack = engine::GameObject::Create(NavigatorsID::GameScreensHorizontal);
        // The stack needs a UI rect instead of the plain transform; anchors from (0, 0) to (1, 1)
        // stretch it over the whole canvas.
        auto& rect = stack.ReplaceTransform<engine::ui::RectTransform>();
        rect.SetParent(&canvas.GetTransform());
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({1, 1});
        auto& installer = stack.AddComponent<Navigation::Stack::StackNavigatorInstaller>();
        // This has to be the id that screens() resolves and that the zone's injected navigator is
        // keyed by, or the pushed screen would not be found on this stack.
        installer.SetNavigatorId(NavigatorsID::GameScreensHorizontal);
        // The wardrobe's view alone: its controller's services are not this test's.
        engine::GameObject& wardrobe = engine::GameObject::CreateDormant("CustomizationScreen");
        wardrobe.AddComponent<UI::Root::Screens::CustomizationScreen>();
        // The template is entered in the settings before the installer is installed below.
        installer.Settings().ScreensTemplates.emplace_back(&wardrobe);
        container->Install(installer);
        container->Bind<Properties::IPropertyActivityService>().FromInstance(activity);
        container->Bind<Cat::ICatAnimationService>().FromInstance(animations);
        container->Bind<CameraRelated::Services::IGameCameraScrollerService>().FromInstance(scroller);
        // The bindings, the installer's included, come before Start; the canvas and the corner are
        // injected after it.
        container->Start();
        container->InjectGameObject(canvas);
        engine::GameObject& corner =
            UI::Testing::InstantiateInto(*scene.assets.LoadTemplate("PF_WardrobeCorner"), *container);
        zone = corner.GetComponent<CustomizationZone>();
        clickable = corner.GetComponent<Cat::PropsInteraction::ClickableObject>();
        scene.Frames(2);
    }
    Navigation::Stack::StackNavigator& screens() {
        return *container->Resolve<Navigation::Stack::StackNavigator>(NavigatorsID::GameScreensHorizontal);
    }

    Cat::Testing::CatTestScene scene;
    std::shared_ptr<engine::DiContainer> container = scene.container->CreateChild();
    std::shared_ptr<Testing::FakeActivity> activity = std::make_shared<Testing::FakeActivity>();
    std::shared_ptr<Testing::RecordingAnimations> animations =
        std::make_shared<Testing::RecordingAnimations>();
    std::shared_ptr<RecordingScroller> scroller = std::make_shared<RecordingScroller>();
    CustomizationZone* zone = nullptr;
    Cat::PropsInteraction::ClickableObject* clickable = nullptr;
};

TEST_F(CustomizationZoneTest, ATapOrTheCatDroppedOnItEndsTheScrollAndOpensTheCustomisationScreen) {
    ASSERT_NE(zone, nullptr);
    EXPECT_NE(zone->InteractableOutline(), nullptr);
    activity->Refuse = true;  // no activity is asked for
    for (const bool byTap : {true, false}) {
        SCOPED_TRACE(byTap ? "tapped" : "cat dropped on it");
        // Taken anew on each pass, so that each opening must add exactly one PointerUp: from 0 to
        // 1 for the tap, then from 1 to 2 for the drop.
        const int ups = scroller->PointerUps;
        if (byTap) {
            clickable->Click();
        } else {
            zone->Interact();
        }
        scene.Frames(2);
        EXPECT_EQ(scroller->PointerUps, ups + 1);
        EXPECT_NE(dynamic_cast<UI::Root::Screens::CustomizationScreen*>(screens().Current()), nullptr);
        // Takes the screen off the stack again, so that the second pass cannot succeed on the
        // screen left by the first.
        screens().Pop();
        scene.Frames(2);
    }
    // Checked after both passes: although the fake was set to refuse, neither entry asked the
    // needs, and no refusal animation was played.
    EXPECT_EQ(activity->Asks, 0);
    EXPECT_TRUE(animations->Played.empty());
}

}  // namespace
}  // namespace game::CatInteractableObjectsBase
