/*
 * Tests the debug console's window through the scene objects it builds: rows are found by name,
 * their buttons pressed, and both the shown text and the option container behind it are checked.
 * The fixture registers one container and initialises the console before each test, because an
 * uninitialised console does not open. Most checks press a button component directly; one test
 * sends a tap through the input driver instead, to cover the path from screen position to control.
 */
#include "vendors/debugconsole/DebugConsolePanel.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/input/InputDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "vendors/debugconsole/DebugConsole.h"

namespace vendors::debugconsole {
namespace {

// Covers the four kinds of option. The order of the calls below matters: the window is expected to
// show Ads, Campaign and GamePlay in that order.
class Options : public IOptionContainer {
public:
    bool UseCustom = false;
    int Money = 100;
    std::string Campaign = "spring";
    int Presses = 0;

    // The callbacks capture this, so the container has to outlive the options built from it; the
    // fixture holds it for the whole test.
    void DescribeOptions(OptionBuilder& o) override {
        o.Button("Ads", "ShowInterstitial", [this] { ++Presses; })
            .Bool(
                "Campaign", "UseCustom", [this] { return UseCustom; }, [this](bool v) { UseCustom = v; })
            .Text(
                "Campaign", "SetCampaign", [this] { return Campaign; },
                [this](std::string v) { Campaign = std::move(v); })
            .Int(
                "GamePlay", "MoneyCurrency", [this] { return Money; }, [this](int v) { Money = v; });
    }
};

// Has a category of its own, so a test can tell its rows from those of Options after a rebuild.
class Cheats : public IOptionContainer {
public:
    void DescribeOptions(OptionBuilder& o) override {
        o.Button("Cheats", "UnlockAll", [] {});
    }
};

// Throws when the object is absent, so the test fails with the missing name and callers can use
// the reference without a null check.
engine::GameObject& Row(const std::string& name) {
    engine::GameObject* go = engine::GameObject::Find(name);
    if (go == nullptr) {
        throw std::runtime_error("no " + name);
    }
    return *go;
}

// Looks at direct children only. Control names such as "Toggle" are not unique in the window, so
// the search has to stay within one row.
engine::Transform& Child(engine::GameObject& go, const std::string& name) {
    for (engine::Transform* t : go.GetTransform().Children()) {
        if (t->GetGameObject().Name() == name) {
            return *t;
        }
    }
    throw std::runtime_error("no " + name + " under " + go.Name());
}

// Calls the button itself, without input or hit testing, so it works even for a row that is
// scrolled out of view.
void Press(engine::Transform& t) {
    t.GetGameObject().GetComponent<engine::ui::Button>()->Press();
}

std::string ValueText(engine::GameObject& row) {
    for (auto* text : row.GetComponentsInChildren<engine::ui::Text>()) {
        if (text->GetGameObject().Name() == "Value") {
            return text->GetText();
        }
    }
    return "<none>";
}

// Corner 1 is a top corner. World y grows upwards, so the higher of two rows has the greater
// result.
float TopOf(engine::GameObject& go) {
    return static_cast<engine::ui::RectTransform&>(go.GetTransform()).GetWorldCorners()[1].y;
}

class DebugConsolePanelTest : public ::testing::Test {
protected:
    // The small screen is set before the console is initialised, so the window is laid out for 540
    // by 960. Screen size and input state are static and outlive the test, which is why TearDown
    // sets both again.
    void SetUp() override {
        engine::Screen::SetSize(540, 960);
        engine::InputDriver::Reset();
        _console.AddOptionContainer(_options);
        _console.Initialize();
    }
    void TearDown() override {
        engine::InputDriver::Reset();
        engine::Screen::SetSize(1080, 1920);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            _runtime.Frame(0.1f);
        }
    }

    // Declared before the console so that it is built first and destroyed last, after the console
    // is gone.
    engine::Runtime _runtime;
    DebugConsole _console;
    std::shared_ptr<Options> _options = std::make_shared<Options>();
};

TEST_F(DebugConsolePanelTest, TheWindowListsTheOptionsByCategoryAndDrivesThem) {
    EXPECT_EQ(engine::GameObject::Find("DebugConsolePanel"), nullptr) << "closed";
    _console.Open();
    ASSERT_NE(engine::GameObject::Find("DebugConsolePanel"), nullptr);
    // Categories top to bottom in registration order, each above its options.
    const float ads = TopOf(Row("Category Ads"));
    const float campaign = TopOf(Row("Category Campaign"));
    const float useCustom = TopOf(Row("DebugOption Campaign/UseCustom"));
    const float setCampaign = TopOf(Row("DebugOption Campaign/SetCampaign"));
    const float gamePlay = TopOf(Row("Category GamePlay"));
    EXPECT_GT(ads, campaign);
    EXPECT_GT(campaign, useCustom);
    EXPECT_GT(useCustom, setCampaign);
    EXPECT_GT(setCampaign, gamePlay);
    EXPECT_EQ(ValueText(Row("DebugOption Campaign/UseCustom")), "False");
    EXPECT_EQ(ValueText(Row("DebugOption Campaign/SetCampaign")), "spring");
    EXPECT_EQ(ValueText(Row("DebugOption GamePlay/MoneyCurrency")), "100");

    // The rows of button options are pressed themselves, while bool and int rows hold their
    // buttons as named children.
    Press(Row("DebugOption Ads/ShowInterstitial").GetTransform());
    Press(Child(Row("DebugOption Campaign/UseCustom"), "Toggle"));
    // Two steps up and one down from 100 give 101, which shows that both buttons work and that
    // each moves the value by one.
    Press(Child(Row("DebugOption GamePlay/MoneyCurrency"), "Increase"));
    Press(Child(Row("DebugOption GamePlay/MoneyCurrency"), "Increase"));
    Press(Child(Row("DebugOption GamePlay/MoneyCurrency"), "Decrease"));
    EXPECT_EQ(_options->Presses, 1);
    EXPECT_TRUE(_options->UseCustom);
    EXPECT_EQ(_options->Money, 101);
    // No frame has run since the presses, so the labels have to be updated as part of the change
    // itself.
    EXPECT_EQ(ValueText(Row("DebugOption Campaign/UseCustom")), "True");
    EXPECT_EQ(ValueText(Row("DebugOption GamePlay/MoneyCurrency")), "101");
    _console.SetText("Campaign", "SetCampaign", "autumn");  // changed from elsewhere
    EXPECT_EQ(ValueText(Row("DebugOption Campaign/SetCampaign")), "autumn");
}

TEST_F(DebugConsolePanelTest, TheListStartsAtTheTopAndATapReachesItsControls) {
    _console.Open();
    Frames(2);
    EXPECT_NEAR(TopOf(Row("Category Ads")), TopOf(Row("Viewport")), 0.5f) << "a short list stays at the top";
    engine::Transform& toggle = Child(Row("DebugOption Campaign/UseCustom"), "Toggle");
    // Corners 0 and 2 lie diagonally opposite, so the average of the two is the centre of the
    // button.
    const auto c = static_cast<engine::ui::RectTransform&>(toggle).GetWorldCorners();
    const float x = (c[0].x + c[2].x) / 2;
    const float y = (c[0].y + c[2].y) / 2;
    // Press and release fall in separate frames at the same point, as a real tap does. BeginFrame
    // comes before each so that the input counts for the frame that follows.
    engine::InputDriver::BeginFrame();
    engine::InputDriver::Press(0, x, y);
    Frames(1);
    engine::InputDriver::BeginFrame();
    engine::InputDriver::Release(0, x, y);
    Frames(1);
    EXPECT_TRUE(_options->UseCustom);
}

TEST_F(DebugConsolePanelTest, TheWindowFollowsTheContainersAndCloses) {
    _console.Open();
    auto cheats = std::make_shared<Cheats>();
    _console.AddOptionContainer(cheats);
    EXPECT_NE(engine::GameObject::Find("DebugOption Cheats/UnlockAll"), nullptr) << "rebuilt at once";
    // Removes the only container with an Ads category while the window is open, so the heading has
    // to go along with its options.
    _console.RemoveOptionContainer(_options);
    EXPECT_EQ(engine::GameObject::Find("Category Ads"), nullptr);
    EXPECT_NE(engine::GameObject::Find("Category Cheats"), nullptr);

    Press(Row("DebugConsoleCloseButton").GetTransform());
    EXPECT_FALSE(_console.IsOpen());
    EXPECT_EQ(engine::GameObject::Find("DebugConsolePanel"), nullptr);
    Frames(1);
    // Adding a container rebuilds an open window, as checked above; on a closed console it must
    // not bring one up.
    _console.AddOptionContainer(_options);
    EXPECT_EQ(engine::GameObject::Find("DebugConsolePanel"), nullptr) << "stays closed";
}

}  // namespace
}  // namespace vendors::debugconsole
