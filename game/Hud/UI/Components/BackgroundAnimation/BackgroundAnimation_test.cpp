/*
 * Checks the order of events and animation for the two components that share the pop-in: the
 * pop-up screen announces itself before its animation, BackgroundAnimation after it. Each test
 * builds an object from JSON, which starts the animation during instantiation, then steps the
 * runtime by hand and compares the recorded events, the fill and the title's scale.
 */
#include "game/Hud/UI/Components/BackgroundAnimation/BackgroundAnimation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "game/Hud/UI/Root/PopUps/BackgroundPopUpScreen.h"
#include "game/Hud/UI/UiTesting_test.h"

namespace game::UI::Components {
namespace {

using ::testing::ElementsAre;

// Not valid JSON alone: it continues the root object that Json() opens and closes it at the end.
// The title rests at scale 2, so returning to its own scale can be told from returning to 1.
constexpr const char* CONTENT = R"(
  "children": [
    {"name": "Background", "components": [{"type": "Image"}]},
    {"name": "Content", "children": [{"name": "Title", "scale": {"x": 2, "y": 2, "z": 2}}, {"name": "Body"}]}
  ]})";

// Both components under test take the same two field names, so one template serves for either;
// `content` is a JSON array of paths to the elements.
std::string Json(const char* component, const char* content) {
    return std::string(R"({"name": "PopUp", "components": [{"type": ")") + component + R"(", "fields": {
      "_backgroundImage": {"ref": "Background", "component": "Image"}, "_screenContent": )" +
           content + "}}]," + CONTENT;
}

class PopInTest : public ::testing::Test {
protected:
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            // A fixed step of 1/60 s makes frame counts exact: 60 frames are one second.
            _runtime.Frame(1.0f / 60.0f);
        }
    }
    static float Fill(engine::GameObject& root) {
        return root.GetTransform()
            .Find("Background")
            ->GetGameObject()
            .GetComponent<engine::ui::Image>()
            ->FillAmount();
    }
    static float TitleScale(engine::GameObject& root) {
        return root.GetTransform().Find("Content/Title")->LocalScale().x;
    }

    engine::Runtime _runtime;
    engine::DiContainer _container;
    std::vector<std::string> _events;
};

TEST_F(PopInTest, ThePopUpAnnouncesItselfBeforeItsContentPopsIn) {
    auto asset = Testing::TemplateFromJson(
        "PF_PopUp", Json("BackgroundPopUpScreen", R"(["Content/Title", "Content/Body"])"));
    engine::GameObject& object = Testing::InstantiateInto(*asset, _container);
    auto* popUp = object.GetComponent<Root::PopUps::BackgroundPopUpScreen>();
    // Raised inside the enabling, before any content has popped in.
    EXPECT_FLOAT_EQ(Fill(object), 0.0f);
    EXPECT_FLOAT_EQ(TitleScale(object), 0.0f);
    // Added after instantiation, so the announcement of the first enabling is missed and the list
    // stays empty until the object is activated again.
    popUp->OnScreenLoaded.Add(
        [this, &object] { _events.push_back("loaded at " + std::to_string(TitleScale(object))); });
    Frames(60);
    EXPECT_FLOAT_EQ(Fill(object), 1.0f);
    EXPECT_FLOAT_EQ(TitleScale(object), 2.0f);  // back to its own resting scale

    // Every activation plays it again; the announcement comes before the animation starts.
    object.SetActive(false);
    object.SetActive(true);
    // The listener reads 2 because it runs before the new animation shrinks the title; the checks
    // below then find the scale and fill already back at 0.
    EXPECT_THAT(_events, ElementsAre("loaded at 2.000000"));
    EXPECT_FLOAT_EQ(TitleScale(object), 0.0f);
    EXPECT_FLOAT_EQ(Fill(object), 0.0f);
}

TEST_F(PopInTest, TheAnimationComponentAnnouncesItselfAfterItsAnimation) {
    auto asset = Testing::TemplateFromJson("PF_Anim", Json("BackgroundAnimation", R"(["Content/Title"])"));
    engine::GameObject& object = Testing::InstantiateInto(*asset, _container);
    auto* animation = object.GetComponent<BackgroundAnimation>();
    animation->OnScreenLoaded.Add([this] { _events.push_back("loaded"); });
    animation->OnAnimationFinished.Add([this] { _events.push_back("finished"); });
    EXPECT_TRUE(animation->IsAnimationPlaying());
    // A re-enabling during the animation does not start another one; its announcement follows at once.
    object.SetActive(false);
    object.SetActive(true);
    // AppearAnimation returns at once while the first run is going, so the second enabling's
    // announcement is raised inside SetActive, ahead of the first one's.
    EXPECT_THAT(_events, ElementsAre("loaded"));
    // The run needs 0.1 s of delay, 0.5 s of fill and 0.2 s for one element, 0.8 s in all, so one
    // second covers it.
    Frames(60);
    // "finished" and the last "loaded" both belong to the first enabling, in that order.
    EXPECT_THAT(_events, ElementsAre("loaded", "finished", "loaded"));
    EXPECT_FLOAT_EQ(TitleScale(object), 2.0f);
    EXPECT_FALSE(animation->IsAnimationPlaying());
}

TEST_F(PopInTest, WithoutContentTheBackgroundFillsWithoutDelay) {
    auto asset = Testing::TemplateFromJson("PF_Empty", Json("BackgroundAnimation", "[]"));
    engine::GameObject& object = Testing::InstantiateInto(*asset, _container);
    auto* animation = object.GetComponent<BackgroundAnimation>();
    animation->OnAnimationFinished.Add([this] { _events.push_back("finished"); });
    // 29 frames are about 0.483 s, just short of the fill's 0.5 s.
    Frames(29);  // 0.5 s of fill: not yet
    EXPECT_TRUE(_events.empty());
    EXPECT_GT(Fill(object), 0.0f);
    // Now 32 frames, about 0.533 s. With the 0.1 s delay the end would come at 0.6 s, so finishing
    // here shows that no delay was set.
    Frames(3);
    EXPECT_THAT(_events, ElementsAre("finished"));
    EXPECT_FLOAT_EQ(Fill(object), 1.0f);
}

}  // namespace
}  // namespace game::UI::Components
