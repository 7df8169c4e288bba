/*
 * Builds a Switcher from a JSON template, presses its button, steps a real runtime frame by frame,
 * and checks the state, the knob's place and colour and the blink. SetUp gives each test a fresh
 * switch and a listener that appends every raised value to _switches, so the order of events is
 * compared as one list. SetStartSetting raises OnSwitch as well, so its value stands first in that
 * list. The knob changes parent with the state, which is why the helpers look it up again on each
 * call instead of keeping a pointer.
 */
#include "game/Hud/UI/Components/Switcher/Switcher.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/ui/RectTransform.h"
#include "game/Hud/UI/UiTesting_test.h"

namespace game::UI::Components::Switcher {
namespace {

// A switch 200 wide: the knob's off anchor sits at its left (-50), the on anchor at its right (+50).
constexpr const char* SWITCH = R"({
  "name": "Switch",
  "components": [
    {"type": "RectTransform", "fields": {"_sizeDelta": {"x": 200, "y": 80}}},
    {"type": "Image"},
    {"type": "Button"},
    {"type": "Switcher", "fields": {
      "_blink": "Blink", "_blinks": ["Blink/Star"], "_knob": "Off/Knob",
      "_knobOffTransform": "Off", "_knobOnTransform": "On",
      "_knobActiveColor": {"r": 0, "g": 1, "b": 0, "a": 1}, "_knobInactiveColor": {"r": 1, "g": 0, "b": 0, "a": 1},
      "_backgroundImage": "", "_backgroundActiveColor": {"r": 0, "g": 0, "b": 1, "a": 1},
      "_backgroundInactiveColor": {"r": 0.5, "g": 0.5, "b": 0.5, "a": 1}}}
  ],
  "children": [
    {"name": "Off", "components": [{"type": "RectTransform", "fields": {"_anchoredPosition": {"x": -50, "y": 0},
                                                                       "_sizeDelta": {"x": 10, "y": 10}}}],
     "children": [{"name": "Knob", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},
    {"name": "On", "components": [{"type": "RectTransform", "fields": {"_anchoredPosition": {"x": 50, "y": 0},
                                                                      "_sizeDelta": {"x": 10, "y": 10}}}]},
    {"name": "Blink", "scale": {"x": 3, "y": 3, "z": 3}, "components": [{"type": "RectTransform"}],
     "children": [{"name": "Star", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}
  ]})";

class SwitcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The asset is a local and ends with SetUp; the tests work on the instance, reached
        // through _root.
        auto asset = UI::Testing::TemplateFromJson("TestSwitch", SWITCH);
        _root = &UI::Testing::InstantiateInto(*asset, _container);
        _switch = _root->GetComponent<Switcher>();
        // The listener is added after the switch is made, so _switches starts empty and holds what
        // the test itself causes.
        _switch->OnSwitch.Add([this](bool on) { _switches.push_back(on); });
    }
    // Steps of a sixtieth of a second: 12 frames cover SWITCH_DURATION (0.2 s), so the 30 frames
    // used below (0.5 s) outlast the switch animation.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            _runtime.Frame(1.0f / 60.0f);
        }
    }
    void Press() { _root->GetComponent<engine::ui::Button>()->Press(); }
    engine::Transform& Find(const char* path) const { return *_root->GetTransform().Find(path); }
    // The knob hangs under Off or On depending on the state, so both paths are tried. One of them
    // must exist, as the result is used without a further check.
    engine::ui::Image& KnobImage() const {
        engine::Transform* knob = _root->GetTransform().Find("Off/Knob");
        if (knob == nullptr) {
            knob = _root->GetTransform().Find("On/Knob");
        }
        return *knob->GetGameObject().GetComponent<engine::ui::Image>();
    }
    engine::GameObject& Blink() const { return Find("Blink").GetGameObject(); }
    float KnobWorldX() const { return KnobImage().GetTransform().Position().x; }
    // One axis is enough, as the template scales the blink by 3 on all three.
    float BlinkScale() const { return Find("Blink").LocalScale().x; }

    // Declared first, so it is built before the container and destroyed after it.
    engine::Runtime _runtime;
    engine::DiContainer _container;
    engine::GameObject* _root = nullptr;
    Switcher* _switch = nullptr;
    std::vector<bool> _switches;
};

TEST_F(SwitcherTest, StartSettingSetsTheStateWithoutAnimation) {
    _switch->SetStartSetting(true);
    EXPECT_TRUE(_switch->Active());
    // The start setting is raised to listeners too, not just stored.
    EXPECT_EQ(_switches, std::vector<bool>{true});
    EXPECT_EQ(KnobImage().GetTransform().Parent(), &Find("On"));
    // No frame has run since the call, so the knob must have been put at the anchor directly.
    EXPECT_FLOAT_EQ(KnobWorldX(), Find("On").Position().x);
    EXPECT_EQ(KnobImage().GetColor(), engine::Color(0, 1, 0, 1));
    EXPECT_EQ(_root->GetComponent<engine::ui::Image>()->GetColor(), engine::Color(0, 0, 1, 1));
    EXPECT_TRUE(Blink().ActiveSelf());
}

TEST_F(SwitcherTest, PressesAnimateToTheNewState) {
    _switch->SetStartSetting(false);
    EXPECT_FALSE(Blink().ActiveSelf());
    // Taken before the press, to compare with the place right after the knob has changed parent.
    const float offX = KnobWorldX();
    Press();
    EXPECT_TRUE(_switch->Active());
    EXPECT_EQ(_switches, (std::vector<bool>{false, true})) << "raised at once";
    EXPECT_TRUE(Blink().ActiveSelf());
    EXPECT_FLOAT_EQ(KnobWorldX(), offX) << "the knob keeps its place on screen when it changes parent";
    Frames(30);
    EXPECT_NEAR(KnobWorldX(), Find("On").Position().x, 1e-3f);
    EXPECT_EQ(KnobImage().GetColor(), engine::Color(0, 1, 0, 1));
    EXPECT_NEAR(BlinkScale(), 3.0f, 1e-3f) << "the blink grows back to its recorded scale";

    // Two quick presses end in the state of the second; the first animation is cut short.
    Press();
    EXPECT_FALSE(Blink().ActiveSelf()) << "turning off hides the blink at once";
    // Three frames are 0.05 s, a quarter of the switch time, so the next press lands in the middle
    // of the turn-off animation.
    Frames(3);
    Press();
    Frames(60);
    EXPECT_TRUE(_switch->Active());
    // The interrupted turn-off still counts: each press raises its own value, whether or not its
    // animation ends.
    EXPECT_EQ(_switches, (std::vector<bool>{false, true, false, true}));
    EXPECT_NEAR(KnobWorldX(), Find("On").Position().x, 1e-3f);
}

TEST_F(SwitcherTest, TheKnobStaysAtItsAnchorWhenTheSwitchIsPlacedAgain) {
    // Knob anchors at the lower-left corner and anchors of different sizes: the knob's anchored
    // position for the anchor's centre differs between the two.
    auto& root = dynamic_cast<engine::ui::RectTransform&>(_root->GetTransform());
    auto& knob = dynamic_cast<engine::ui::RectTransform&>(KnobImage().GetTransform());
    // With both anchors at the parent's lower-left corner, the knob's anchored position is
    // measured from that corner and so depends on the parent's size.
    knob.SetAnchorMin({0, 0});
    knob.SetAnchorMax({0, 0});
    // Off stays 10 by 10 with its centre 5, 5 from the corner, while On becomes 30 by 30 with its
    // centre at 15, 15. An anchored position carried over from Off would miss the centre of On by
    // 10 on each axis.
    dynamic_cast<engine::ui::RectTransform&>(Find("On")).SetSizeDelta({30, 30});
    // Lays the tree out with the new anchors and size before the switch moves the knob.
    root.Place();

    _switch->SetStartSetting(true);
    root.Place();  // as a canvas refresh does
    EXPECT_NEAR(KnobImage().GetTransform().Position().x, Find("On").Position().x, 1e-3f);
    EXPECT_NEAR(KnobImage().GetTransform().Position().y, Find("On").Position().y, 1e-3f);
    Press();
    Frames(30);
    // Placing works from the anchored position, so this checks that the animation left the right
    // one behind and not just the right place on screen.
    root.Place();
    EXPECT_NEAR(KnobImage().GetTransform().Position().x, Find("Off").Position().x, 1e-3f);
    EXPECT_NEAR(KnobImage().GetTransform().Position().y, Find("Off").Position().y, 1e-3f);
}

TEST_F(SwitcherTest, APressBeforeAnyStartSettingShrinksTheBlinkToNothing) {
    // Active is false by default, so this first press turns the switch on, and the blink is
    // animated although SetStartSetting never ran. The template's scale of 3 is therefore not what
    // it ends at.
    Press();
    EXPECT_TRUE(_switch->Active());
    Frames(30);
    EXPECT_NEAR(BlinkScale(), 0.0f, 1e-4f) << "no blink scale was recorded yet";
}

TEST_F(SwitcherTest, TheBlinkImagesArePunchedOnlyWhenTurningOn) {
    _switch->SetStartSetting(true);
    Press();  // off
    float largestOff = 0;
    // The scale is sampled after every frame and the largest kept, as a punch rises and falls back
    // and a check at the end alone would not see it. The star's own local scale is read, so the
    // scaling of its parent Blink does not enter.
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        largestOff = std::max(largestOff, Find("Blink/Star").LocalScale().x);
    }
    EXPECT_FLOAT_EQ(largestOff, 1.0f);
    Press();  // on
    float largestOn = 0;
    // 90 frames are 1.5 s: the punch comes at the end of turning on, so the window must hold the
    // 0.2 s switch and the whole punch for the last check to find the star at rest.
    for (int i = 0; i < 90; ++i) {
        Frames(1);
        largestOn = std::max(largestOn, Find("Blink/Star").LocalScale().x);
    }
    EXPECT_GT(largestOn, 1.5f);
    EXPECT_NEAR(Find("Blink/Star").LocalScale().x, 1.0f, 1e-3f) << "the punch comes back to the start";
}

}  // namespace
}  // namespace game::UI::Components::Switcher
