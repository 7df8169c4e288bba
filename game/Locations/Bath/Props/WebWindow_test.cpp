/*
 * Runs the web and the bathroom window inside a simulated bath scene, moving time forward by hand
 * and checking what a tap has changed at each moment. Both props get their services from a child
 * container in which sound and window state are small fakes, while the cat interactions are
 * installed for real. A web is judged by its scale, its sounds and its count in the restore
 * service. A window is judged by the interactions it starts, its two leaves, its wind and where
 * the cat ends up.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/rx/ReactiveProperty.h"
#include "game/Core/Services/Audio/IAudioService.h"
#include "game/Locations/Bath/Props/FloorProps_test.h"
#include "game/Locations/Bath/Props/WebProps.h"
#include "game/Locations/Bath/Props/Window.h"
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"
#include "game/Player/CatInteractionService/CatInteractionInstaller.h"
#include "game/Player/CatInteractionService/ICatInteractionService.h"
#include "game/World/GameLocations/IPathService.h"
#include "game/World/GameLocations/IWindowStateService.h"

namespace game::Locations::Bath::Props {
namespace {

constexpr const char* WEB_ID = "bathroom/web_01";

// Records clip names in the order they are played; stops leave no trace, so a test can count plays
// but not stops.
class Sounds final : public Core::Services::Audio::IAudioService {
public:
    void PlaySound(const std::string& clip, float, bool, float, std::function<void()>) override {
        played.push_back(clip);
    }
    void StopSound(const std::string&, std::function<void()>) override {}
    void SmoothStopSound(const std::string&, float, std::function<void()>) override {}
    std::vector<std::string> played;
};

// Starts shut and accepts a new state from either side: a test can force one, and the real window
// interaction can publish its own for the test to read.
class WindowState final : public GameLocations::IWindowStateService {
public:
    const engine::IReadOnlyReactiveProperty<GameLocations::WindowState>& CurrentWindowState() const override {
        return state.AsReadOnly();
    }
    void SetWindowState(GameLocations::WindowState value) override { state.SetValue(value); }
    engine::ReactiveProperty<GameLocations::WindowState> state{GameLocations::WindowState::CLOSED};
};

class WebWindowTest : public ::testing::Test {
protected:
    // The fakes are bound before the container starts, and the floor gets that container before
    // anything is spawned, so spawned props resolve the fakes. The counter is added last and goes
    // up once for each interaction announced.
    void SetUp() override {
        container = scene.bath->CreateChild();
        container->Bind<Core::Services::Audio::IAudioService>().FromInstance(
            std::static_pointer_cast<Core::Services::Audio::IAudioService>(sounds));
        container->Bind<GameLocations::IWindowStateService>().FromInstance(
            std::static_pointer_cast<GameLocations::IWindowStateService>(window));
        // The interactions resolve their services from the container of the interaction service.
        container->Install<CatInteractionService::CatInteractionInstaller>();
        container->Start();
        floor.container = container;
        scene.Seconds(0.5f);
        interactions = Interactions().CatInteracted().Add([this] { ++started; });
    }
    // The handler captures the fixture, so it is taken off while the container and the counter
    // still exist; members are destroyed only after this.
    void TearDown() override { Interactions().CatInteracted().Remove(interactions); }
    CatInteractionService::ICatInteractionService& Interactions() {
        return *container->Resolve<CatInteractionService::ICatInteractionService>();
    }
    // Every web made here carries the same id, so a second one meets the registration left by the
    // first. The two frames let it start before it is used.
    WebProps& NewWeb() {
        engine::GameObject& root =
            floor.Spawn("PF_SpiderWeb", {Props::Testing::FloorProps::Id(WEB_ID)}, {-6.75f, 3.3f, 2.36f});
        scene.Frames(2);
        return *root.GetComponent<WebProps>();
    }

    Bath::Testing::BathScene scene;
    // Built from the scene, so it must stay declared after it; it is then also destroyed before
    // it.
    Props::Testing::FloorProps floor{scene};
    std::shared_ptr<Sounds> sounds = std::make_shared<Sounds>();
    std::shared_ptr<WindowState> window = std::make_shared<WindowState>();
    std::shared_ptr<engine::DiContainer> container;
    engine::EventHandle interactions;
    int started = 0;
};

TEST_F(WebWindowTest, ATappedWebShakesLetsItsSpiderRunAndIsGoneAndRegisteredOnce2_2SecondsLater) {
    WebProps& web = NewWeb();
    // A weak check on the object's life: it turns false once the web is destroyed, when the plain
    // reference above may no longer be used.
    engine::Ref<engine::GameObject> object(&web.GetGameObject());
    const float start = web.GetTransform().LocalScale().x;
    auto* spider = web.GetTransform().Find("Spider")->GetGameObject().GetComponent<engine::ParticleSystem>();
    EXPECT_FLOAT_EQ(web.Edge(), 1);
    web.GetComponent<Cat::PropsInteraction::ClickableObject>()->Click();
    // Exactly SHAKE_SECONDS, the smallest point of the shake. The next 0.14 s bring the time to
    // 0.26 s, just past the 0.24 s of shrinking and growing back, and the sound falls in that
    // second part.
    scene.Seconds(0.12f);
    EXPECT_NEAR(web.GetTransform().LocalScale().x, 0.8f * start, 0.01f);
    EXPECT_TRUE(sounds->played.empty());
    scene.Seconds(0.14f);
    EXPECT_NEAR(web.GetTransform().LocalScale().x, start, 0.01f);
    EXPECT_TRUE(spider->IsPlaying());
    EXPECT_EQ(sounds->played, std::vector<std::string>{"WebInteract"});
    // A second tap while it dissolves shakes it again; the first dissolve to end registers it once.
    scene.Seconds(0.5f);
    web.GetComponent<Cat::PropsInteraction::ClickableObject>()->Click();
    scene.Seconds(0.3f);
    EXPECT_EQ(sounds->played.size(), 2u);
    EXPECT_GT(web.Edge(), 0);
    scene.Seconds(1.3f);  // 2.2 s after the first tap
    EXPECT_FALSE(object);
    EXPECT_EQ(scene.restore->registrations[WEB_ID], 1);
    // The second tap came 0.76 s after the first, so a dissolve of its own would end at roughly
    // 3.0 to 3.2 s. The clock now reaches 3.36 s, and the count must still be one.
    scene.Seconds(1);
    EXPECT_EQ(scene.restore->registrations[WEB_ID], 1);
    // The next start while registered shows no web.
    WebProps& again = NewWeb();
    EXPECT_FALSE(again.GetGameObject().ActiveSelf());
}

TEST_F(WebWindowTest, TheWindowOpensOnATapOnlyWhileItIsShut) {
    engine::GameObject& root = floor.Spawn("PF_BathWindow", {}, {-3.9f, 3.0f, 2.36f});
    scene.Frames(2);
    auto* clickable = root.GetComponent<Cat::PropsInteraction::ClickableObject>();
    // Set straight on the fake, so the tap meets an open window without any interaction having
    // run.
    window->SetWindowState(GameLocations::WindowState::OPENED);
    clickable->Click();
    EXPECT_EQ(started, 0);
    window->SetWindowState(GameLocations::WindowState::CLOSED);
    clickable->Click();
    // No frame passes after the click, so the interaction has to be announced within the click
    // itself.
    EXPECT_EQ(started, 1);
}

TEST_F(WebWindowTest, TheTappedWindowFliesOpenBlowsTheCatEightLeftAndShutsAgain) {
    engine::GameObject& root = floor.Spawn("PF_BathWindow", {}, {-3.9f, 3.0f, 2.36f});
    scene.Seconds(1.0f);  // the cat settles
    auto* clickable = root.GetComponent<Cat::PropsInteraction::ClickableObject>();
    engine::Transform& left = *root.GetTransform().Find("LeftPart");
    engine::Transform& right = *root.GetTransform().Find("RightPart");
    auto* wind = root.GetTransform().Find("Wind")->GetGameObject().GetComponent<engine::ParticleSystem>();
    engine::Transform& cat = scene.game.cat.cat->GetTransform();
    // Taken before the tap, while the cat still stands at its starting place. The point eight
    // units to the left goes through the path service, so the expected end is the path's answer
    // and not the raw offset.
    const engine::Vector3 target = scene.bath->Resolve<GameLocations::IPathService>()->GetPositionOnPath(
        cat.Position() - engine::Vector3::right * 8.0f);

    clickable->Click();
    EXPECT_EQ(started, 1);
    scene.Seconds(0.5f);
    EXPECT_EQ(window->state.Value(), GameLocations::WindowState::OPENED);
    EXPECT_NEAR(left.LocalEulerAngles().y, 110.0f, 0.5f);
    // Angles read back between 0 and 360, so a leaf turned by -110 degrees reads 250.
    EXPECT_NEAR(right.LocalEulerAngles().y, 360.0f - 110.0f, 0.5f);
    EXPECT_TRUE(wind->IsEmitting());
    clickable->Click();  // open: nothing
    EXPECT_EQ(started, 1);

    scene.Seconds(1.1f);  // the push is over within its 1.5 s
    EXPECT_NEAR(cat.Position().x, target.x, 0.01f);
    EXPECT_EQ(window->state.Value(), GameLocations::WindowState::CLOSED);
    EXPECT_TRUE(left.LocalRotation() == engine::Quaternion::identity);
    EXPECT_TRUE(right.LocalRotation() == engine::Quaternion::identity);
    EXPECT_FALSE(wind->IsEmitting());

    scene.Seconds(2.0f);  // the shock, then the cat is itself again and the window opens anew
    EXPECT_EQ(scene.game.cat.State(), "CatIdleState");
    clickable->Click();
    EXPECT_EQ(started, 2);
    scene.Seconds(0.2f);
    EXPECT_EQ(window->state.Value(), GameLocations::WindowState::OPENED);
}

}  // namespace
}  // namespace game::Locations::Bath::Props
