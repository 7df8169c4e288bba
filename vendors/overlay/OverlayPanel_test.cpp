/*
 * Runs panels under a real Runtime to check what happens to them over time: across scene loads, on
 * destruction, and in the rest of the frame after it. Frames are stepped by hand, so the tests can
 * tell what happens at once from what waits for the end of the frame.
 */
#include "vendors/overlay/OverlayPanel.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace vendors::overlay {
namespace {

TEST(OverlayPanel, OutlivesSceneLoadsAndBringsAnEventSystemOnlyWhenNoneIsEnabled) {
    engine::Runtime runtime;
    EXPECT_TRUE(OverlayPanel::CanShow());
    // The scene is left empty, so an event system found later can only have come from the panel.
    engine::SceneManager::RegisterScene("OverlayPanelLevel", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("OverlayPanelLevel");
    runtime.Frame(0.1f);

    auto panel = std::make_unique<OverlayPanel>("Panel", 10);
    ASSERT_NE(engine::ui::EventSystem::Current(), nullptr);
    EXPECT_EQ(&engine::ui::EventSystem::Current()->GetGameObject().GetTransform().Parent()->GetGameObject(),
              panel->Root());
    engine::SceneManager::LoadScene("OverlayPanelLevel");
    runtime.Frame(0.1f);
    EXPECT_NE(panel->Root(), nullptr) << "a scene load leaves it";
    panel.reset();
    // No frame has run since the reset: deactivating the root is enough to take its event system
    // out of Current().
    EXPECT_EQ(engine::ui::EventSystem::Current(), nullptr) << "its event system goes with it";

    engine::GameObject::Create("GameEvents").AddComponent<engine::ui::EventSystem>();
    OverlayPanel second("Panel", 10);
    EXPECT_EQ(second.Root()->GetComponentInChildren<engine::ui::EventSystem>(), nullptr);
}

TEST(OverlayPanel, ButtonsFallSilentWhenThePanelGoes) {
    engine::Runtime runtime;
    auto panel = std::make_unique<OverlayPanel>("Panel", 10);
    int clicks = 0;
    engine::ui::Button& button =
        panel->AddButton(OverlayPanel::Fill("Button", panel->RootRect()), "OK", 20, engine::Color(1, 1, 1, 1),
                         engine::Color(0, 0, 0, 1), [&] { ++clicks; });
    button.Press();
    EXPECT_EQ(clicks, 1);
    // Taken while the panel still exists, since Root() cannot be asked afterwards. It becomes null
    // when the object is really destroyed.
    engine::Ref<engine::GameObject> root(panel->Root());
    panel.reset();
    EXPECT_FALSE(root->ActiveSelf()) << "hidden at once";
    button.Press();  // the object lasts until the end of the frame
    EXPECT_EQ(clicks, 1);
    // The frame's end carries out the deferred destruction.
    runtime.Frame(0.1f);
    EXPECT_EQ(root.Get(), nullptr);
}

}  // namespace
}  // namespace vendors::overlay
