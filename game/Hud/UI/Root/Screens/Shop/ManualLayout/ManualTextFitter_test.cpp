/*
 * Checks both text fitters on objects built from JSON templates. The first test measures a probe
 * label, then uses its preferred size to work out the expected rectangles for a table of modes,
 * texts, minimums and paddings. The second test runs the horizontal fitter twice on one object,
 * with visible text and then with blank text. Each test calls Recalculate directly, so no frame
 * has to pass.
 */
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/ManualTextFitter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/LayoutTesting_test.h"
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/ManualTextHorizontalFitter.h"
#include "game/Hud/UI/UiTesting_test.h"

namespace game::UI::Root::Screens::Shop::ManualLayout {
namespace {

using engine::Vector2;

// A fitted label 120 wide with an icon (30 x 20, padding 4) and a hidden badge (50 x 50, padding 9).
std::string Label(const char* mode, const char* text, float minWidth, float minHeight, bool paddings) {
    // The text is pasted into the JSON as it is, so it must not contain quotes or backslashes.
    // Icon and Badge are named by the extra content entries and created as children of the label.
    return std::string(R"({"name": "Label", "components": [
      {"type": "RectTransform", "fields": {"_sizeDelta": {"x": 120, "y": 33}}},
      {"type": "Text", "fields": {"_text": ")") +
           text + R"(", "_fontSize": 20}},
      {"type": "ManualTextFitter", "fields": {"m_wrapMode": ")" +
           mode + R"(", "m_minWidth": )" + std::to_string(minWidth) + R"(, "m_minHeight": )" +
           std::to_string(minHeight) + R"(, "m_extraPaddings": )" + (paddings ? "true" : "false") +
           R"(, "m_paddings": {"x": 6, "y": 8},
        "m_extraWrappingContent": [{"m_rectTransform": "Icon", "m_extraPadding": 4},
                                   {"m_rectTransform": "Badge", "m_extraPadding": 9}]}}],
      "children": [
        {"name": "Icon", "components": [{"type": "RectTransform", "fields": {"_sizeDelta": {"x": 30, "y": 20}}}]},
        {"name": "Badge", "active": false,
         "components": [{"type": "RectTransform", "fields": {"_sizeDelta": {"x": 50, "y": 50}}}]}]})";
}

class ManualTextFitterTest : public ::testing::Test {
protected:
    engine::GameObject& Make(const std::string& json) {
        auto asset = UI::Testing::TemplateFromJson("TestLabel", json);
        return UI::Testing::InstantiateInto(*asset, _container);
    }

    // Declared before the container, so it is constructed first and destroyed last.
    engine::Runtime _runtime;
    engine::DiContainer _container;
};

TEST_F(ManualTextFitterTest, FollowsTheTextInTheDimensionsOfItsMode) {
    // Expected sizes come from the text component itself, so the test does not depend on exact
    // font metrics. The probe has the same text and font size as the table's "Cat" rows.
    engine::GameObject& probe = Make(Label("Vertical", "Cat", 5, 5, false));
    const auto* text = probe.GetComponent<engine::ui::Text>();
    const float textWidth = text->PreferredWidth();
    const float textHeight = text->PreferredHeight();
    // Both measures must exceed the minimum of 5 used by most rows; otherwise those rows would be
    // testing the minimum instead of the text.
    ASSERT_GT(textWidth, 10.0f);
    ASSERT_GT(textHeight, 10.0f);

    // Each expected size is the text or minimum plus 34 across (icon 30 + 4) or 24 down (icon 20 +
    // 4), and with paddings another 6 or 8. The row with minimum width 300 thus gives 300 + 34 + 6
    // = 340, and the blank row with minimum height 7 gives 7 + 24 = 31. An axis outside the mode
    // keeps the template's 120 or 33.
    struct Case {
        const char* mode;
        const char* text;
        float minWidth;
        float minHeight;
        bool paddings;
        Vector2 expected;
    };
    // The icon adds its size and padding in the mode's dimensions; the hidden badge adds nothing.
    const Case cases[] = {
        {"Vertical", "Cat", 5, 5, false, {120, textHeight + 24}},
        {"Vertical", "Cat", 5, 500, false, {120, 524}},
        {"Vertical", "   ", 5, 7, false, {120, 31}},
        {"Vertical", "Cat", 5, 5, true, {120, textHeight + 32}},
        {"Horizontal", "Cat", 5, 5, false, {textWidth + 34, 33}},
        {"Horizontal", "", 11, 5, true, {51, 33}},
        {"Both", "Cat", 5, 5, false, {textWidth + 34, textHeight + 24}},
        {"Both", "Cat", 300, 5, true, {340, textHeight + 32}},
        {"Both", " ", 12, 13, false, {46, 37}},
    };
    for (const Case& c : cases) {
        // A new label for every row, so no size carries over from the row before.
        engine::GameObject& label = Make(Label(c.mode, c.text, c.minWidth, c.minHeight, c.paddings));
        label.GetComponent<ManualTextFitter>()->Recalculate();
        const Vector2 size = dynamic_cast<engine::ui::RectTransform&>(label.GetTransform()).SizeDelta();
        EXPECT_NEAR(size.x, c.expected.x, 1e-3f) << c.mode << " '" << c.text << "' min " << c.minWidth;
        EXPECT_NEAR(size.y, c.expected.y, 1e-3f) << c.mode << " '" << c.text << "' min " << c.minHeight;
    }
}

TEST_F(ManualTextFitterTest, HorizontalFitterTakesTheTextWidthOrItsMinimum) {
    const char* json = R"({"name": "Tab", "components": [
      {"type": "RectTransform", "fields": {"_sizeDelta": {"x": 1, "y": 40}}},
      {"type": "Text", "fields": {"_text": "Shop", "_fontSize": 20}},
      {"type": "ManualTextHorizontalFitter", "fields": {"m_minWidth": 25}}]})";
    engine::GameObject& tab = Make(json);
    auto* text = tab.GetComponent<engine::ui::Text>();
    auto* fitter = tab.GetComponent<ManualTextHorizontalFitter>();
    auto& rect = dynamic_cast<engine::ui::RectTransform&>(tab.GetTransform());
    fitter->Recalculate();
    EXPECT_FLOAT_EQ(rect.SizeDelta().x, std::max(25.0f, text->PreferredWidth()));
    EXPECT_FLOAT_EQ(rect.SizeDelta().y, 40);
    // A space and a tab are not empty, but they count as blank, so the second run must drop back
    // to the minimum of 25.
    text->SetText(" \t");
    fitter->Recalculate();
    EXPECT_FLOAT_EQ(rect.SizeDelta().x, 25);
}

}  // namespace
}  // namespace game::UI::Root::Screens::Shop::ManualLayout
