// The first run's tutorial step in the running game on the headless platform's 540 x 960 screen: the
// pointer over the main screen's bath need button, the background that takes every other tap, and the
// next start that shows nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/di/SignalBus.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Bootstrap/GameRun_test.h"
#include "game/Bootstrap/StartUpTesting_test.h"
#include "game/Hud/TutorialSystem/BathPropertyButtonTutorialStepExecutor.h"
#include "game/Hud/TutorialSystem/TutorialStepCompleted.h"
#include "game/Player/Cat/PropsInteraction/IRigidbodyConnectorService.h"
#include "game/Utils/Testing/TempDir.h"
#include "packages/navigation/Queue/QueueNavigator.h"

namespace game::TutorialSystem {
namespace {

using engine::Vector3;

// One run of the game on a data folder, up to the cat standing in the street with the main screen; it
// counts the completed tutorial steps announced from its start.
class GameRun : public Bootstrap::Testing::GameRun {
public:
    GameRun(const std::filesystem::path& data, bool skipTutorial)
        : Bootstrap::Testing::GameRun(Bootstrap::Testing::RunSettings(data, skipTutorial), 0) {
        Project().Resolve<engine::SignalBus>()->Subscribe<TutorialStepCompleted>(
            [this](const TutorialStepCompleted&) { ++announced; });
        Frames(240);
    }
    BathPropertyButtonTutorialStepExecutor* Step() {
        return Scene().TryResolve<BathPropertyButtonTutorialStepExecutor>().get();
    }
    engine::ui::Image& Pointer() { return *Scene().Resolve<engine::ui::Image>(TUTORIAL_POINTER_ID); }
    engine::GameObject& Background() { return *Scene().Resolve<engine::GameObject>(TUTORIAL_BACKGROUND_ID); }
    static Vector3 Center(const engine::Transform& transform) {
        const auto corners = dynamic_cast<const engine::ui::RectTransform&>(transform).GetWorldCorners();
        return (corners[0] + corners[2]) * 0.5f;
    }
    std::size_t Tracked(const std::string& action) const { return Lines("<b>Action:</b> " + action); }

    int announced = 0;
};

// The tutorial's background in the game scene, looked up without the step's bindings.
bool TutorialBackgroundShown() {
    engine::GameObject* tutorial = engine::GameObject::Find("PF_Tutorial(Clone)");
    engine::Transform* background = tutorial ? tutorial->GetTransform().Find("Background") : nullptr;
    return !background || background->GetGameObject().ActiveSelf();
}

constexpr const char* ACTION = "bathpropertyopenlocation_completed";

TEST(BathPropertyButtonTutorialTest,
     TheFirstRunPointsAtTheBathButtonUntilItIsTappedAndTheNextStartShowsNothing) {
    Utils::Testing::TempDir data;
    {
        GameRun run(data.Path(), false);
        Bootstrap::Testing::DismissOffers(run.Project(), [&run] { run.Frames(60); });
        BathPropertyButtonTutorialStepExecutor* step = run.Step();
        ASSERT_NE(step, nullptr);
        engine::ui::Button* button = step->PropertyButton();
        ASSERT_NE(button, nullptr) << "the main screen's bath need button";
        EXPECT_EQ(button->GetGameObject().Name(), "Hygiene");
        engine::ui::Image& pointer = run.Pointer();

        // Raised above the background, with the pointer on it, faded in and bouncing.
        EXPECT_TRUE(run.Background().ActiveInHierarchy());
        ASSERT_TRUE(pointer.GetGameObject().ActiveInHierarchy());
        EXPECT_EQ(pointer.GetTransform().Parent(), &button->GetTransform());
        auto* canvas = button->GetComponent<engine::ui::Canvas>();
        ASSERT_NE(canvas, nullptr);
        EXPECT_TRUE(canvas->OverrideSorting());
        EXPECT_EQ(canvas->SortingOrder(), BathPropertyButtonTutorialStepExecutor::BUTTON_SORTING_ORDER);
        EXPECT_NE(button->GetComponent<engine::ui::GraphicRaycaster>(), nullptr);
        EXPECT_FLOAT_EQ(pointer.GetColor().a, 1.0f);
        auto& pointerRect = *pointer.GetRectTransform();
        float lowest = pointerRect.AnchoredPosition().y;
        float highest = lowest;
        for (int i = 0; i < 120; ++i) {
            run.Frame();
            lowest = std::min(lowest, pointerRect.AnchoredPosition().y);
            highest = std::max(highest, pointerRect.AnchoredPosition().y);
        }
        EXPECT_NEAR(highest - lowest, BathPropertyButtonTutorialStepExecutor::BOUNCE_HEIGHT, 1.5f);

        // A tap on the cat meets the background.
        auto connector = run.Scene().Resolve<Cat::PropsInteraction::IRigidbodyConnectorService>();
        int connected = 0;
        connector->BodyConnected().Add([&](engine::Rigidbody*) { ++connected; });
        run.Tap(engine::Camera::Main()->WorldToScreenPoint({0.0f, 0.6f, 0.0f}));
        EXPECT_EQ(connected, 0);
        EXPECT_EQ(run.Tracked(ACTION), 0u);

        // The tap on the button completes the step once, and the pointer and background fade away.
        run.Tap(GameRun::Center(button->GetTransform()));
        EXPECT_TRUE(step->IsCompleted());
        EXPECT_EQ(run.Tracked(ACTION), 1u);
        EXPECT_EQ(run.announced, 1);
        run.Seconds(0.1f);
        EXPECT_TRUE(pointer.GetGameObject().ActiveInHierarchy()) << "still fading";
        EXPECT_LT(pointer.GetColor().a, 1.0f);
        run.Seconds(0.2f);
        EXPECT_FALSE(pointer.GetGameObject().ActiveSelf());
        EXPECT_FALSE(run.Background().ActiveSelf());
        EXPECT_EQ(button->GetComponent<engine::ui::Canvas>(), nullptr);
        EXPECT_EQ(button->GetComponent<engine::ui::GraphicRaycaster>(), nullptr);
        run.Tap(GameRun::Center(button->GetTransform()));
        EXPECT_EQ(run.Tracked(ACTION), 1u);
        run.Seconds(1.0f);
        engine::Application::NotifyFocus(false);  // the player leaves the game: the saves are written
        run.Frame();
        engine::Application::NotifyFocus(true);
    }
    {
        GameRun next(data.Path(), false);
        EXPECT_EQ(next.Step(), nullptr) << "the step is done: nothing is bound";
        ASSERT_NE(engine::GameObject::Find("PF_Tutorial(Clone)"), nullptr);
        EXPECT_FALSE(TutorialBackgroundShown());
        EXPECT_EQ(next.Tracked(ACTION), 0u);
    }
}

// A first session opens with the offer modals: raised above them, the button would take their taps and
// move the game behind them. The step shows once none is open.
TEST(BathPropertyButtonTutorialTest, TheStepWaitsUntilNoModalIsOpen) {
    Utils::Testing::TempDir data;
    GameRun run(data.Path(), false);
    auto offers = run.Project().Resolve<Navigation::Queue::QueueNavigator>("OffersHorizontalNavigator");
    ASSERT_NE(offers->Current(), nullptr) << "the first session's offer";
    BathPropertyButtonTutorialStepExecutor* step = run.Step();
    ASSERT_NE(step, nullptr);
    engine::ui::Button* button = step->PropertyButton();
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(run.Background().ActiveInHierarchy());
    EXPECT_EQ(button->GetComponent<engine::ui::Canvas>(), nullptr) << "not raised";
    EXPECT_FALSE(run.Pointer().GetGameObject().ActiveInHierarchy());

    // The cascade's next offer comes once the first is closed: from the frame after it came (it fades in
    // from nothing) the button is not raised over it either.
    offers->Dequeue();
    int open = 0;
    for (int i = 0; i < 120; ++i) {
        run.Frame();
        open = offers->Current() ? open + 1 : 0;
        if (open > 1) {
            EXPECT_EQ(button->GetComponent<engine::ui::Canvas>(), nullptr) << "raised over the offer";
            EXPECT_FALSE(run.Background().ActiveInHierarchy());
        }
    }
    ASSERT_NE(offers->Current(), nullptr) << "the second offer";
    Bootstrap::Testing::DismissOffers(run.Project(), [&run] { run.Frames(60); });
    ASSERT_EQ(offers->Current(), nullptr);
    run.Seconds(0.5f);
    EXPECT_TRUE(run.Background().ActiveInHierarchy());
    ASSERT_NE(button->GetComponent<engine::ui::Canvas>(), nullptr);
    EXPECT_EQ(button->GetComponent<engine::ui::Canvas>()->SortingOrder(),
              BathPropertyButtonTutorialStepExecutor::BUTTON_SORTING_ORDER);
    EXPECT_TRUE(run.Pointer().GetGameObject().ActiveInHierarchy());
}

TEST(BathPropertyButtonTutorialTest, ASkippedTutorialBindsNothingAndReportsNothing) {
    Utils::Testing::TempDir data;
    GameRun run(data.Path(), true);
    EXPECT_EQ(run.Step(), nullptr);
    ASSERT_NE(engine::GameObject::Find("PF_Tutorial(Clone)"), nullptr);
    EXPECT_FALSE(TutorialBackgroundShown());
    EXPECT_EQ(run.Tracked(ACTION), 0u);
    EXPECT_EQ(run.announced, 0);
    EXPECT_EQ(run.Lines("BathPropertyButtonTutorialInstaller"), 0u);
}

}  // namespace
}  // namespace game::TutorialSystem
