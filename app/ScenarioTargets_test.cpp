/*
 * Checks path lookup, screen points and press results against a small scene built anew for each
 * test. The fixture places everything at round distances from the screen's centre at 270, 480, so
 * the expected pixels can be worked out by hand. The tests go from finding objects, to where they
 * are, to what a press there reaches, and the last one also reads the dump.
 */
#include "app/ScenarioTargets.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace app::scenario {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// A 540 x 960 screen; a main camera 10 units before the origin looking along +z; a street with two crates
// (one a template's clone) and an inactive bench; an overlay canvas with a panel holding a button.
class ScenarioTargetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::SetSize(540, 960);
        GameObject& camera = GameObject::Create("Main Camera");
        camera.SetTag(engine::Camera::MAIN_CAMERA_TAG);
        camera.GetTransform().SetPosition({0, 0, -10});
        camera.AddComponent<engine::Camera>();

        GameObject& street = GameObject::Create("Street");
        // The clone is created first, so it comes first in hierarchy order and a plain "PF_Crate"
        // must pick it over the exact name that follows.
        _crate = &Solid("PF_Crate(Clone)", street, {0, 0, 0});
        _second = &Solid("PF_Crate", street, {2, 0, 0});
        Solid("Bench", street, {-2, 0, 0}).SetActive(false);

        GameObject& canvas = GameObject::Create("Canvas");
        canvas.AddComponent<engine::ui::Canvas>();
        canvas.AddComponent<engine::ui::GraphicRaycaster>();
        GameObject::Create("EventSystem").AddComponent<engine::ui::EventSystem>();
        _panel = &Box("Panel", canvas.GetTransform(), {150, 200}, {200, 100});
        _button = &Box("Button", _panel->GetTransform(), {20, 0}, {40, 40});
        // Called once the boxes are placed; a test that moves a box afterwards has to call it
        // again before it asks for hits.
        engine::ui::Canvas::RefreshAll();
    }
    // The screen size is global and outlives the fixture, so it is set to another value for the
    // tests that follow.
    void TearDown() override { engine::Screen::SetSize(1080, 1920); }

    static GameObject& Solid(const char* name, GameObject& parent, const Vector3& position) {
        GameObject& object = GameObject::Create(name, &parent.GetTransform());
        object.GetTransform().SetPosition(position);
        object.AddComponent<engine::BoxCollider>().SetSize({1, 1, 1});
        return object;
    }
    static GameObject& Box(const char* name, engine::Transform& parent, const Vector2& position,
                           const Vector2& size) {
        GameObject& object = GameObject::Create(name, &parent);
        // Only an object with a RectTransform counts as UI. The replacement comes first because
        // the size and position below are set on the new transform.
        auto& rect = object.ReplaceTransform<engine::ui::RectTransform>();
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        object.AddComponent<engine::ui::Image>();
        return object;
    }

    // A member, so it is built before SetUp creates the first object and destroyed after TearDown.
    // The pointers below do not own their objects.
    engine::Runtime _runtime;
    GameObject* _crate = nullptr;
    GameObject* _second = nullptr;
    GameObject* _panel = nullptr;
    GameObject* _button = nullptr;
};

TEST_F(ScenarioTargetsTest, PathsNameActiveObjectsAtAnyDepth) {
    const struct {
        const char* Path;
        GameObject* Expected;
    } cases[] = {
        {"PF_Crate", _crate},  // a clone answers to its template's name; the first in hierarchy order
        {"PF_Crate[2]", _second},   {"Street/PF_Crate[2]", _second}, {"/Street/PF_Crate", _crate},
        {"/PF_Crate", nullptr},                                                           // not a root
        {"Canvas/Button", _button}, {"Panel/Button", _button},       {"Bench", nullptr},  // inactive
        {"Street/Button", nullptr}, {"PF_Crate[3]", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path);
        EXPECT_EQ(Targets::Find(c.Path), c.Expected);
    }
    // An empty string means a good path, so the second check only asks for some message.
    EXPECT_EQ(Targets::CheckPath("A//B"), "an empty name in the path 'A//B'");
    EXPECT_NE(Targets::CheckPath("A[0]"), "");
    EXPECT_EQ(Targets::CheckPath("A[2]/B"), "");
}

TEST_F(ScenarioTargetsTest, WorldObjectsProjectThroughTheMainCameraAndUiThroughTheCanvas) {
    const auto crate = Targets::ScreenPoint(*_crate);
    ASSERT_TRUE(crate);
    EXPECT_NEAR(crate->x, 270.0f, 0.5f);
    EXPECT_NEAR(crate->y, 480.0f, 0.5f);
    const auto second = Targets::ScreenPoint(*_second);
    ASSERT_TRUE(second);
    // Only the side is checked here: two units to the right of the first crate must land right of
    // the centre.
    EXPECT_GT(second->x, 300.0f);
    EXPECT_NEAR(second->y, 480.0f, 0.5f);
    // The panel's centre is 150, 200 from the screen's; the button 20 to the right of the panel's.
    const auto button = Targets::ScreenPoint(*_button);
    ASSERT_TRUE(button);
    // 270 + 150 + 20 = 440 across and 480 + 200 + 0 = 680 up.
    EXPECT_NEAR(button->x, 440.0f, 0.5f);
    EXPECT_NEAR(button->y, 680.0f, 0.5f);
    _crate->GetTransform().SetPosition({0, 0, -20});
    EXPECT_FALSE(Targets::ScreenPoint(*_crate));  // behind the camera
}

TEST_F(ScenarioTargetsTest, ATapReachesTheFrontMostUiOrTheFirstColliderUncovered) {
    const Vector2 button = *Targets::ScreenPoint(*_button);
    EXPECT_TRUE(Targets::Reaches(*_button, button));
    EXPECT_TRUE(Targets::Reaches(*_panel, button));  // the button is inside the panel
    // The panel's centre is 420, 680, so this point is 360, 680: within the panel, which spans 320
    // to 520, but left of the button, which spans 420 to 460.
    EXPECT_FALSE(Targets::Reaches(*_button, *Targets::ScreenPoint(*_panel) - Vector2(60, 0)));
    EXPECT_TRUE(Targets::Reaches(*_crate, *Targets::ScreenPoint(*_crate)));
    // The ray through the first crate's centre strikes that crate, not its neighbour.
    EXPECT_FALSE(Targets::Reaches(*_second, *Targets::ScreenPoint(*_crate)));
    EXPECT_FALSE(Targets::Reaches(*_crate, {-5, 480}));  // off the screen
    // The panel moved over the crate covers it.
    _panel->GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition({0, 0});
    engine::ui::Canvas::RefreshAll();
    // The panel now spans 170 to 370 across and 430 to 530 up, which takes in the crate's point at
    // 270, 480 but not the second crate's at 436.
    EXPECT_FALSE(Targets::Reaches(*_crate, *Targets::ScreenPoint(*_crate)));
    const std::string dump = Targets::Dump(nullptr);
    // The line break straight after "@270,480" proves that the covered crate is not marked
    // clickable.
    EXPECT_NE(dump.find("\n  PF_Crate(Clone)  @270,480\n  PF_Crate  @436,480 clickable\n"), std::string::npos)
        << dump;
    // The button moved along with its parent: 270 + 20 = 290. Four spaces are depth 2, below
    // Canvas and Panel.
    EXPECT_NE(dump.find("    Button  @290,480 clickable\n"), std::string::npos) << dump;
    EXPECT_EQ(dump.find("Bench"), std::string::npos) << dump;
}

}  // namespace
}  // namespace app::scenario
