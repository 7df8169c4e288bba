/*
 * Checks the anchors that the view gives a panel under a canvas on a 1080 x 2400 screen. The
 * fixture builds the canvas and the panel, AddView decodes the fields and runs a frame, and
 * ExpectAnchors compares the result. One test follows changes of the safe area from frame to
 * frame; the other goes through combinations of multipliers and ignored sides.
 */
#include "game/Utils/UI/SafeAreaView.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/json/JsonCodec.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game::Utils::UI {
namespace {

class SafeAreaViewTest : public ::testing::Test {
protected:
    SafeAreaViewTest() {
        engine::Screen::SetSize(1080, 2400);
        engine::GameObject& canvasObject = engine::GameObject::Create("Canvas");
        canvasObject.AddComponent<engine::ui::Canvas>();
        panel = &engine::GameObject::Create("SafeArea", &canvasObject.GetTransform());
        // The view casts its object's transform to a UI rectangle, so the panel must have one
        // before the view is added.
        rect = &panel->ReplaceTransform<engine::ui::RectTransform>();
    }
    // The screen size is static state that outlives the fixture, so it is left at 1080 x 1920 for
    // later tests.
    ~SafeAreaViewTest() override { engine::Screen::SetSize(1080, 1920); }

    // Adds the view with its editor fields, then runs the frame that starts it.
    void AddView(const char* fieldsJson) {
        // Awake reads the field lists once, so they are decoded while the panel is still inactive.
        panel->SetActive(false);
        SafeAreaView& view = panel->AddComponent<SafeAreaView>();
        engine::JsonCodec::DecodeInto(fieldsJson, view);
        panel->SetActive(true);
        runtime.Frame(0.016f);
    }
    void ExpectAnchors(engine::Vector2 min, engine::Vector2 max) {
        EXPECT_NEAR(rect->AnchorMin().x, min.x, 1e-4f);
        EXPECT_NEAR(rect->AnchorMin().y, min.y, 1e-4f);
        EXPECT_NEAR(rect->AnchorMax().x, max.x, 1e-4f);
        EXPECT_NEAR(rect->AnchorMax().y, max.y, 1e-4f);
    }

    engine::Runtime runtime;
    engine::GameObject* panel = nullptr;
    engine::ui::RectTransform* rect = nullptr;
};

TEST_F(SafeAreaViewTest, FitsTheSafeAreaAndWaitsForItToChange) {
    engine::Screen::SetSafeArea({0, 0, 1080, 2300});
    AddView("{}");
    // Only the top has an inset here: 2300 / 2400 = 0.9583.
    ExpectAnchors({0, 0}, {1, 0.9583f});

    rect->SetAnchorMax({0.5f, 0.5f});  // unchanged safe area: left alone
    runtime.Frame(0.016f);
    ExpectAnchors({0, 0}, {0.5f, 0.5f});

    // The top edge stays at 100 + 2200 = 2300 while the bottom rises to 100, so both anchors are
    // written again.
    engine::Screen::SetSafeArea({0, 100, 1080, 2200});
    runtime.Frame(0.016f);
    ExpectAnchors({0, 100.0f / 2400}, {1, 2300.0f / 2400});
}

TEST_F(SafeAreaViewTest, MultipliersKeepAFractionOfEachInsetAndIgnoredSidesReachTheEdge) {
    struct Case {
        const char* fields;
        engine::Vector2 min, max;
    };
    // Insets: left 40, right 60, bottom 120, top 240.
    const Case cases[] = {
        {"{}", {40.0f / 1080, 120.0f / 2400}, {1020.0f / 1080, 2160.0f / 2400}},
        {R"({"_ignoredSides": ["Bottom"]})", {40.0f / 1080, 0}, {1020.0f / 1080, 2160.0f / 2400}},
        {R"({"_ignoredSides": ["Top", "Right"]})", {40.0f / 1080, 120.0f / 2400}, {1, 1}},
        {R"({"_sideSizeMultipliers": [{"side": "Left", "multiplier": 0.5}, {"side": "Top", "multiplier": 0.5},
             {"side": "Left", "multiplier": 0.25}]})",
         {10.0f / 1080, 120.0f / 2400},
         {1020.0f / 1080, 2280.0f / 2400}},
        {R"({"_sideSizeMultipliers": [{"side": "Bottom", "multiplier": 0.5}], "_ignoredSides": ["Bottom"]})",
         {40.0f / 1080, 0},
         {1020.0f / 1080, 2160.0f / 2400}},
    };
    // In the fourth case the second Left entry wins, giving 40 x 0.25 = 10, and the top keeps 240
    // x 0.5 = 120, which puts its anchor at 2280 / 2400. In the last case ignoring the bottom
    // beats its multiplier of 0.5.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        // AddView adds a new view each time, so the previous one is destroyed, and a frame run,
        // before the next is added.
        if (auto* old = panel->GetComponent<SafeAreaView>()) {
            engine::Object::Destroy(old);
            runtime.Frame(0.016f);
        }
        engine::Screen::SetSafeArea({40, 120, 980, 2040});
        AddView(c.fields);
        ExpectAnchors(c.min, c.max);
    }
}

}  // namespace
}  // namespace game::Utils::UI
