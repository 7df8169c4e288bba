/*
 * Builds a panel with one wired button from JSON and checks that two presses give two callbacks,
 * which covers the field wiring, the subscription in Start and the forwarding together.
 */
#include "game/Hud/UI/Components/DummyControl/DummyControl.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "game/Hud/UI/UiTesting_test.h"

namespace game {
namespace {

TEST(DummyControlTest, RaisesClickResetOnEveryClick) {
    engine::Runtime runtime;
    engine::DiContainer container;
    // The field names the child "Reset", and the reference resolves to the Button component on it.
    auto asset = UI::Testing::TemplateFromJson(
        "TestDummyPanel",
        R"({"name": "Panel", "components": [{"type": "DummyControl", "fields": {"_resetButton": "Reset"}}],
                              "children": [{"name": "Reset", "components": [{"type": "Button"}]}]})");
    engine::GameObject& panel = UI::Testing::InstantiateInto(*asset, container);
    auto* control = panel.GetComponent<DummyControl>();
    auto* button = panel.GetTransform().Find("Reset")->GetGameObject().GetComponent<engine::ui::Button>();
    int resets = 0;
    // Set before the first frame, though the component reads the callback at click time.
    control->ClickReset = [&resets] { ++resets; };
    // Without this frame Start would not have run and the presses would go unheard.
    runtime.Frame(1.0f / 60.0f);  // subscribes when it starts
    button->Press();
    button->Press();
    EXPECT_EQ(resets, 2);
}

}  // namespace
}  // namespace game
