/*
 * Builds a panel of two need bars from JSON and checks how a bar draws its level, when it
 * highlights a change and how the two controllers connect it to the needs and the locations. SetUp
 * makes the panel, picks out the mood bar and runs one frame. The drawing tests call
 * UpdatePropertyLevel directly and let time pass through Seconds, while the controller tests drive
 * fake services or raise a bar's click event. The satiety bar has no fill or highlight and covers
 * the case of missing parts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Hud/Screens/PropertyPanelController.h"
#include "game/Hud/Screens/PropertyViewController.h"
#include "game/Hud/Screens/Testing_test.h"
#include "game/Hud/UI/UiTesting_test.h"

namespace game::Screens {
namespace {

using Properties::PropertyType;
using UI::Root::Components::PropertyPanel::PropertyLevelView;
using UI::Root::Components::PropertyPanel::PropertyPanel;

// A panel of two bars (mood, satiety), each with its fill, icon and highlight; the fill runs from 10 %
// (level 0, also the low threshold) to 100 %.
constexpr const char* PANEL = R"({
  "name": "Panel",
  "components": [{"type": "RectTransform"},
    {"type": "PropertyPanel", "fields": {"_propertySet": [
      {"ref": "Mood", "component": "PropertyLevelView"}, {"ref": "Satiety", "component": "PropertyLevelView"}]}}],
  "children": [
    {"name": "Mood", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"},
      {"type": "PropertyLevelView", "fields": {"_progressBarFillMinMax": {"x": 10, "y": 100},
        "_highlight": {"ref": "Mood", "component": "PropertyHighlight"},
        "_iconImage": {"ref": "Mood/Icon", "component": "Image"},
        "_progress": {"ref": "Mood/Fill", "component": "Image"},
        "_lowPropertyColor": {"r": 1, "g": 0, "b": 0, "a": 1}}},
      {"type": "PropertyHighlight", "fields": {"_border": {"ref": "Mood/Border", "component": "Image"},
        "_progress": {"ref": "Mood/View/Text", "component": "Text"}, "_progressView": "Mood/View",
        "_progressBackground": {"ref": "Mood/View", "component": "Image"},
        "_defaultBorderColor": {"r": 1, "g": 1, "b": 1, "a": 1},
        "_lowLevelBorderColor": {"r": 1, "g": 0, "b": 0, "a": 1},
        "_normalLevelBorderColor": {"r": 0, "g": 1, "b": 0, "a": 1}}}],
     "children": [
      {"name": "Border", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
      {"name": "Fill", "components": [{"type": "RectTransform"}, {"type": "Image", "fields": {"_type": "Filled"}}]},
      {"name": "Icon", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
      {"name": "View", "components": [{"type": "RectTransform"}, {"type": "Image"}], "children": [
        {"name": "Text", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]},
    {"name": "Satiety", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"},
      {"type": "PropertyLevelView"}]}
  ]
})";

class PropertyPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        _template = UI::Testing::TemplateFromJson("Panel", PANEL);
        _root = &UI::Testing::InstantiateInto(*_template, _container);
        _panel = _root->GetComponent<PropertyPanel>();
        // The mood bar comes first in the template's _propertySet, satiety second; the tests rely
        // on this order.
        _mood = _panel->PropertySet()[0].Get();
        _runtime.Frame(FRAME);
    }

    // A controller for the mood bar, started.
    std::shared_ptr<PropertyViewController> MoodController() {
        // The bar belongs to the panel's object, so the shared pointer must not delete it. The
        // controller is started here by hand, and a test that needs its end calls LateDispose
        // itself.
        auto controller = engine::MakeWith<PropertyViewController>(
            _properties, std::shared_ptr<PropertyLevelView>(_mood, [](PropertyLevelView*) {}),
            std::make_shared<PropertyType>(PropertyType::Mood));
        controller->Initialize();
        return controller;
    }

    void Seconds(float seconds) {
        // The small margin keeps a float error from adding a frame: 0.2 s is ten frames of 0.02 s,
        // and a sum that lands just under 0.2 would otherwise run an eleventh.
        for (float t = 0; t < seconds - 1e-4f; t += FRAME) {
            _runtime.Frame(FRAME);
        }
    }
    bool HighlightShown() const { return _mood->Highlight()->IsShown(); }
    std::string HighlightText() const {
        return _root->GetTransform()
            .Find("Mood/View/Text")
            ->GetGameObject()
            .GetComponent<engine::ui::Text>()
            ->GetText();
    }

    static constexpr float FRAME = 1.0f / 50.0f;
    engine::Runtime _runtime;
    engine::DiContainer _container;
    std::shared_ptr<engine::Template> _template;
    engine::GameObject* _root = nullptr;
    PropertyPanel* _panel = nullptr;
    PropertyLevelView* _mood = nullptr;
    std::shared_ptr<Testing::FakeProperties> _properties = std::make_shared<Testing::FakeProperties>();
};

TEST(PropertyLevelViewPercentage, RoundsUpAfterDroppingTheFloatError) {
    struct Case {
        float level;
        int percentage;
    };
    for (const Case& c : std::vector<Case>{{0.561f, 57},
                                           {0.569f, 57},
                                           {0.001f, 1},
                                           {0.15f, 15},
                                           {0.0f, 0},
                                           {1.0f, 100},
                                           {0.5f, 50},
                                           {0.4001f, 41}}) {
        EXPECT_EQ(PropertyLevelView::Percentage(c.level), c.percentage) << c.level;
    }
}

TEST_F(PropertyPanelTest, TheSamePercentageDrawsOnceAndTheFillSpansTheTemplateRange) {
    _mood->UpdatePropertyLevel(0.561f, 0.5f);
    EXPECT_EQ(_mood->PrevValue(), 57);
    // The rounded percentage sets the fill, not the raw level: 57 % of the span from 0.1 to 1.0 is
    // 0.513, which with the minimum of 0.1 makes 0.613.
    EXPECT_FLOAT_EQ(_mood->TargetFill(), 0.1f + 0.57f * 0.9f);
    Seconds(0.2f);
    const float midway = _mood->Progress()->FillAmount();
    _mood->UpdatePropertyLevel(0.569f, 0.5f);  // still 57: nothing restarts
    // Now 0.6 s have passed since the first update, more than its 0.5 s. Had the second update
    // started the fill anew, it would be only 0.4 s along and short of the target.
    Seconds(0.4f);
    EXPECT_NEAR(_mood->Progress()->FillAmount(), 0.1f + 0.57f * 0.9f, 1e-4f);
    EXPECT_GT(std::abs(midway - (0.1f + 0.57f * 0.9f)), 1e-3f) << "the fill was still moving at 0.2 s";
    _mood->UpdatePropertyLevel(0.0f, 0.1f);
    Seconds(0.2f);
    EXPECT_NEAR(_mood->Progress()->FillAmount(), 0.1f, 1e-4f) << "level 0 shows the minimum fill";
}

TEST_F(PropertyPanelTest, AJumpOfTenPointsHighlightsAndNineDoesNot) {
    _mood->UpdatePropertyLevel(0.40f, 0.1f);  // the first update: from -1, highlighted
    EXPECT_TRUE(HighlightShown());
    // The wait goes a little past the two seconds, so that the check does not fall on the very
    // frame of the hiding.
    Seconds(2.1f);
    EXPECT_FALSE(HighlightShown()) << "hidden two seconds after it started";
    EXPECT_EQ(HighlightText(), "40%");

    // 49 is nine points over 40, one short of a highlight. The value is stored all the same, so
    // the next update is measured from 49 and not from 40.
    _mood->UpdatePropertyLevel(0.49f, 0.1f);
    EXPECT_FALSE(HighlightShown());
    _mood->UpdatePropertyLevel(0.59f, 0.1f);  // ten points over 49
    EXPECT_TRUE(HighlightShown());
    // The number in the highlight runs up to its value, so the test waits for the count to end,
    // well before the two seconds after which the highlight goes.
    Seconds(1.05f);
    EXPECT_EQ(HighlightText(), "59%") << "counted from the last highlighted value";
}

TEST_F(PropertyPanelTest, TheFirstUpdateHighlightsFromNineOn) {
    // The stored value starts at -1, so 8 % is a jump of nine and not enough, while 9 % would be
    // the first to make ten.
    _mood->UpdatePropertyLevel(0.08f, 0.1f);
    EXPECT_FALSE(HighlightShown());
    auto* satiety = _panel->PropertySet()[1].Get();
    satiety->UpdatePropertyLevel(0.09f, 0.1f);  // a bar without highlight or fill only stores the value
    EXPECT_EQ(satiety->PrevValue(), 9);
}

TEST_F(PropertyPanelTest, TheLowColourStartsAtTheThreshold) {
    // 10 % is the low threshold itself and still counts as low: the fill takes _lowPropertyColor
    // and the border _lowLevelBorderColor, both red in the template.
    _mood->UpdatePropertyLevel(0.10f, 0.1f);
    EXPECT_EQ(_mood->Progress()->GetColor(), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(_root->GetTransform()
                  .Find("Mood/Border")
                  ->GetGameObject()
                  .GetComponent<engine::ui::Image>()
                  ->GetColor(),
              (engine::Color{1, 0, 0, 1}));
    auto controller = MoodController();  // sets the need's colour as the default
    // One point over the threshold ends the low colour, and the fill takes the one the controller
    // got from the fake service.
    _mood->UpdatePropertyLevel(0.11f, 0.1f);
    EXPECT_EQ(_mood->Progress()->GetColor(), _properties->colour);
}

TEST_F(PropertyPanelTest, ASecondHighlightWithinTwoSecondsPutsOffTheHiding) {
    _mood->UpdatePropertyLevel(0.30f, 0.1f);
    Seconds(1.5f);
    // A jump of thirty points, 1.5 s after the first highlight. Hiding moves from 2.0 s to 3.5 s,
    // so the highlight must still show at 2.5 s and be gone at 3.6 s.
    _mood->UpdatePropertyLevel(0.60f, 0.1f);
    Seconds(1.0f);
    EXPECT_TRUE(HighlightShown()) << "2.5 s after the first, 1 s after the second";
    Seconds(1.1f);
    EXPECT_FALSE(HighlightShown());
    // Once hidden, the border is back to the white of _defaultBorderColor and does not keep the
    // colour of the last highlight.
    EXPECT_EQ(_root->GetTransform()
                  .Find("Mood/Border")
                  ->GetGameObject()
                  .GetComponent<engine::ui::Image>()
                  ->GetColor(),
              (engine::Color{1, 1, 1, 1}));
}

TEST_F(PropertyPanelTest, TheBarFollowsItsNeedEvenWhenItsPanelStartsInactive) {
    _root->SetActive(false);
    auto controller = MoodController();
    // The test has set no level yet, so the 50 comes from the fake service through Initialize: the
    // bar takes the current level at the start without waiting for a change, even under an
    // inactive root.
    EXPECT_EQ(_mood->PrevValue(), 50);
    _root->SetActive(true);  // the interaction state switches the panel on after the screen is built
    // The subscription made while the panel was inactive has to work after it is switched on; 0.25
    // arrives as 25.
    _properties->Set(PropertyType::Mood, 0.25f);
    EXPECT_EQ(_mood->PrevValue(), 25);
    controller->LateDispose();
    _properties->Set(PropertyType::Mood, 0.75f);
    EXPECT_EQ(_mood->PrevValue(), 25) << "no listener after dispose";
}

TEST_F(PropertyPanelTest, ATapLeadsToTheNeedsLocationUnlessTheLocationIsLocked) {
    auto locations = std::make_shared<Testing::FakeLocations>();
    // Mood has two entries, so the test can tell that the first one wins: STREET is expected and
    // BASEMENT never. Satiety has none.
    auto controller = engine::MakeWith<PropertyPanelController>(
        locations, std::shared_ptr<PropertyPanel>(_panel, [](PropertyPanel*) {}),
        std::make_shared<PropertyPanelController::PropertyToLocations>(
            PropertyPanelController::PropertyToLocations{
                {PropertyType::Mood, GameLocations::LocationType::STREET},
                {PropertyType::Mood, GameLocations::LocationType::BASEMENT}}));
    controller->Initialize();
    // The bar's event is raised directly, in place of a press on its Button.
    _mood->OnPropertyClicked()(PropertyType::Mood);
    _panel->PropertySet()[1].Get()->OnPropertyClicked()(PropertyType::Satiety);  // no entry: NONE
    // The third tap comes while the location may not change and must leave no trace: the list of
    // loads below holds just the first two.
    locations->canBeChanged = false;
    _mood->OnPropertyClicked()(PropertyType::Mood);
    EXPECT_EQ(locations->loads, (std::vector<GameLocations::LocationType>{
                                    GameLocations::LocationType::STREET, GameLocations::LocationType::NONE}));
    EXPECT_EQ(locations->places[0], GameLocations::LocationLoadingPlace::Needs);
    EXPECT_TRUE(locations->curtains[0]);
    controller->LateDispose();
    // Unlocked again, so that the lock cannot be what stops the last tap; only the removed
    // subscription explains that the count stays at two.
    locations->canBeChanged = true;
    _mood->OnPropertyClicked()(PropertyType::Mood);
    EXPECT_EQ(locations->loads.size(), 2u);
}

}  // namespace
}  // namespace game::Screens
