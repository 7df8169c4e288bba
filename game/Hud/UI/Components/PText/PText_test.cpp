/*
 * Builds one panel from JSON and writes through SleepingControls, so the test covers the path from
 * the controls to a text holder and on to its labels. The panel also carries a Common::PText, a
 * separate class with the same short name, which is checked on its own.
 */
#include "game/Hud/UI/Components/PText/PText.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "game/Hud/UI/Common/PText.h"
#include "game/Hud/UI/Components/Cart/SleepingControls.h"
#include "game/Hud/UI/UiTesting_test.h"

namespace game::UI::Components {
namespace {

// A sleeping panel whose buy price is a text holder over two labels, beside a shop cell's holder.
constexpr const char* PANEL = R"({
  "name": "Panel",
  "components": [
    {"type": "SleepingControls", "fields": {"_rewardButton": "Reward", "_buyButton": "Buy", "_timerContainer": "Timer",
                                            "_timerText": "Timer", "_buyText": "Buy"}},
    {"type": "Common.PText", "fields": {"_text": "cell", "_texts": []}}
  ],
  "children": [
    {"name": "Reward", "components": [{"type": "Button"}]},
    {"name": "Buy", "components": [{"type": "Button"}, {"type": "Text"},
                                   {"type": "PText", "fields": {"_text": "editor", "_texts": ["Buy", "Buy/Shadow"]}}],
     "children": [{"name": "Shadow", "components": [{"type": "Text"}]}]},
    {"name": "Timer", "components": [{"type": "Text"}]}
  ]})";

TEST(TextHolderTest, WritesOneTextIntoEveryLabel) {
    engine::Runtime runtime;
    engine::DiContainer container;
    auto asset = UI::Testing::TemplateFromJson("TestSleepingPanel", PANEL);
    engine::GameObject& panel = UI::Testing::InstantiateInto(*asset, container);
    auto* controls = panel.GetComponent<Cart::SleepingControls>();
    // Reads the label itself and not the holder, so a holder that only stored the text would fail.
    // The path must name a child with a Text component, as neither lookup is checked.
    auto text = [&panel](const char* path) {
        return panel.GetTransform().Find(path)->GetGameObject().GetComponent<engine::ui::Text>()->GetText();
    };
    auto* holder = panel.GetTransform().Find("Buy")->GetGameObject().GetComponent<PText>();
    // The holder reports its loaded text before anything calls SetText.
    EXPECT_EQ(holder->Text(), "editor");

    // One call must reach the holder, the label on the same object and the Shadow label below it.
    controls->SetBuyText("99");
    EXPECT_EQ(holder->Text(), "99");
    EXPECT_EQ(text("Buy"), "99");
    EXPECT_EQ(text("Buy/Shadow"), "99");
    controls->SetTimerText("01:30");
    EXPECT_EQ(text("Timer"), "01:30");
    // The container and the timer text are both set from the Timer child, so this compares with
    // that child's object.
    EXPECT_EQ(controls->TimerContainer(), &panel.GetTransform().Find("Timer")->GetGameObject());
    EXPECT_NE(controls->RewardButton(), controls->BuyButton());

    // The shop cells' holder with no labels only stores the text.
    auto* cell = panel.GetComponent<Common::PText>();
    EXPECT_EQ(cell->Text(), "cell");
    cell->SetText("new");
    EXPECT_EQ(cell->Text(), "new");
}

}  // namespace
}  // namespace game::UI::Components
