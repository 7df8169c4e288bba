/*
 * Pushes the curtain from the content folder onto a stack navigator and checks its background, its
 * label and cat animation, and its end after a location has loaded. The fixture gives the
 * navigator the template, binds a fake location service and starts the container. Each curtain
 * test then opens a curtain by location name, lets time pass through Seconds and reads the parts
 * by their path in the template. In the last test the fake's loaded event, raised by hand, is what
 * ends the curtain.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/di/DiContainer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Hud/Screens/LoadingScreenSpritesConfig.h"
#include "game/Hud/Screens/Testing_test.h"
#include "game/Hud/UI/NavigatorsID/NavigatorsID.h"
#include "game/Hud/UI/Root/Screens/LoadingCurtainScreen/LoadingCurtainScreen.h"
#include "packages/navigation/Stack/StackNavigator.h"
#include "packages/navigation/Stack/StackNavigatorInstaller.h"

namespace game::Screens {
namespace {

using UI::Root::Screens::LoadingCurtainScreen;

// The shipped curtain on the alert navigator, over a location service the test drives.
class LoadingCurtainTest : public ::testing::Test {
protected:
    LoadingCurtainTest() {
        // The installer gets its id and its template before the container installs it, and the
        // fake service is bound before the container starts.
        auto& alerts = _navigators.AddComponent<Navigation::Stack::StackNavigatorInstaller>();
        alerts.SetNavigatorId(Core::NavigatorUtils::NavigatorsID::GameHorizontalAlertNavigator);
        alerts.Settings().ScreensTemplates.emplace_back(&_template->Root());
        _container.Bind<GameLocations::ILocationService>().FromInstance(locations);
        _container.Install(alerts);
        _container.Start();
    }
    // The destructor's body runs before the members are destroyed, so the container is disposed
    // while the runtime, the assets and the fake service still exist.
    ~LoadingCurtainTest() override { _container.Dispose(); }

    Navigation::Stack::StackNavigator& Alerts() {
        return *_container.Resolve<Navigation::Stack::StackNavigator>(
            Core::NavigatorUtils::NavigatorsID::GameHorizontalAlertNavigator);
    }
    LoadingCurtainScreen& Open(const std::string& location) {
        return Alerts().Push<LoadingCurtainScreen>(LoadingCurtainScreen::BindPlacement(location));
    }
    // Frames of 1/100 s, so that the 0.2 s steps fall on frames.
    void Seconds(float seconds) {
        // Adding a half rounds to the nearest frame: 0.26 s is meant to be 26 frames, and a float
        // product just under 26 would lose one if it were only cut off.
        const int frames = static_cast<int>(seconds * 100.0f + 0.5f);
        for (int i = 0; i < frames; ++i) {
            _runtime.Frame(0.01f);
        }
    }
    template <class T>
    static T& Part(LoadingCurtainScreen& curtain, const char* path) {
        // An empty path stands for the curtain's own root. Other paths must name a child that
        // exists, and the object must carry a T, because the result is dereferenced at once.
        engine::Transform* found = *path ? curtain.GetTransform().Find(path) : &curtain.GetTransform();
        return *found->GetGameObject().GetComponent<T>();
    }

    // Members are made in this order and destroyed in reverse: the runtime outlives the rest, and
    // the template can only be loaded once _assets exists.
    engine::Runtime _runtime;
    engine::Assets _assets{"content"};
    std::shared_ptr<engine::Template> _template = _assets.LoadTemplate("LoadingCurtainScreen");
    engine::DiContainer _container;
    engine::GameObject& _navigators = engine::GameObject::Create("Navigators");
    std::shared_ptr<Testing::FakeLocations> locations = std::make_shared<Testing::FakeLocations>();
};

TEST_F(LoadingCurtainTest, TheBackgroundIsTheEntryOfTheExactLocationName) {
    auto sprites = LoadingScreenSpritesConfig::Load();
    // Ends the test on a null: without a BATHROOM picture the comparisons that follow would prove
    // little.
    ASSERT_NE(sprites->GetBackground("BATHROOM"), nullptr);
    EXPECT_NE(sprites->GetBackground("BATHROOM"), sprites->GetBackground("STREET"));
    EXPECT_EQ(sprites->GetBackground("bathroom"), nullptr) << "names match exactly";

    LoadingCurtainScreen& bathroom = Open("BATHROOM");
    EXPECT_EQ(bathroom.Placement(), "BATHROOM");
    EXPECT_EQ(Part<engine::ui::Image>(bathroom, "Background").GetSprite(),
              sprites->GetBackground("BATHROOM"));
    // This number is tied to the content: adding or removing a cat picture in the config changes
    // it.
    EXPECT_EQ(bathroom.CatSprites().size(), 6u);
    Alerts().Pop();
    Seconds(0.05f);

    LoadingCurtainScreen& lower = Open("bathroom");
    EXPECT_EQ(Part<engine::ui::Image>(lower, "Background").GetSprite(), nullptr);
    Seconds(0.3f);
    EXPECT_TRUE(lower.IsAnimationPlaying()) << "the rest runs without a background";
}

TEST_F(LoadingCurtainTest, TheLabelCyclesZeroToThreeDotsAndTheCatRuns) {
    LoadingCurtainScreen& curtain = Open("STREET");
    const auto& cat = Part<engine::ui::Image>(curtain, "Progress/Cat");
    std::vector<std::string> labels;
    for (int step = 0; step < 6; ++step) {
        // The samples fall at 0.1, 0.3, 0.5, 0.7, 0.9 and 1.1 s, in the middle of the 0.2 s label
        // steps, so a rounding error in the frame times cannot tip one into the neighbouring step.
        Seconds(step == 0 ? 0.1f : 0.2f);
        labels.push_back(Part<engine::ui::Text>(curtain, "Label").GetText());
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"Loading", "Loading.", "Loading..", "Loading...", "Loading",
                                                "Loading."}));
    const auto frame = cat.GetSprite();
    // Four frames make 0.04 s, a little more than 1/30 s, so the picture must change, yet far less
    // than the 0.2 s that a full round of six pictures takes.
    Seconds(0.04f);
    EXPECT_NE(cat.GetSprite(), frame) << "a new frame every 1/30 s";
    EXPECT_FLOAT_EQ(Part<engine::ui::CanvasGroup>(curtain, "").Alpha(), 1.0f) << "faded in";
}

TEST_F(LoadingCurtainTest, ALocationLoadedDuringTheProgressRunEndsTheCurtainHalfASecondLater) {
    LoadingCurtainScreen& curtain = Open("MALL");
    const auto& bar = Part<engine::ui::Image>(curtain, "Progress/Bar");
    Seconds(0.2f);
    EXPECT_GT(bar.FillAmount(), 0.1f);
    EXPECT_LT(bar.FillAmount(), 0.7f);
    // Raised 0.2 s after opening, with the bar still partly filled. The times in the messages
    // below count from here: 0.26, 0.46 and 0.52 s.
    locations->loaded.Raise(GameLocations::LocationLoadingPlace::Door);
    Seconds(0.26f);
    EXPECT_FLOAT_EQ(bar.FillAmount(), 1.0f);
    EXPECT_NEAR(Part<engine::ui::Image>(curtain, "Progress/Cat").GetTransform().LocalPosition().x,
                curtain.GetTransform().Find("Progress/End")->LocalPosition().x, 0.01f);
    Seconds(0.2f);
    EXPECT_EQ(Alerts().Current(), &curtain) << "still fading out at 0.46 s";
    Seconds(0.06f);
    EXPECT_EQ(Alerts().Current(), nullptr) << "gone 0.5 s after LocationLoaded";
    EXPECT_EQ(locations->loaded.Count(), 0u) << "the controller let go of the event";
}

}  // namespace
}  // namespace game::Screens
