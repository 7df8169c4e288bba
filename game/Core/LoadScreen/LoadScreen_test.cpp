/*
 * Drives a load screen built from a JSON template and checks how it answers loading progress
 * signals. The fixture writes the template to a temporary folder, instantiates it through a
 * container with a signal bus, and keeps pointers to its labels and bar. Tests then fire a
 * progress, run frames at a fixed step and read the percentage, the texts and the fill. The later
 * tests run one frame before anything else, because a signal fired earlier than that is not picked
 * up.
 */
#include "game/Core/LoadScreen/LoadScreen.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/Assets.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/di/ComponentInjector.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBusInstaller.h"
#include "game/Utils/Testing/TempDir.h"

namespace game::Core::LoadScreen {
namespace {

constexpr float FRAME = 1.0f / 60;

class LoadScreenTest : public ::testing::Test {
protected:
    LoadScreenTest() {
        // The registry is reached through static calls and this constructor runs again for each
        // test, so a type is registered only when it is not there yet.
        if (!engine::ComponentRegistry::Contains("Image")) {
            engine::ComponentRegistry::Register<engine::ui::Image>();
        }
        if (!engine::ComponentRegistry::Contains("Text")) {
            engine::ComponentRegistry::Register<engine::ui::Text>();
        }
        std::filesystem::create_directories(_dir.Path() / "templates");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // LoadTemplate reads it. The child names must match the Find calls below.
        std::ofstream(_dir.Path() / "templates" / "TestLoadScreen.json") << R"({
            "name": "LoadScreen",
            "components": [{"type": "LoadScreen", "fields": {
                "_percentFormat": "{0} %",
                "_bar": {"ref": "Bar", "component": "Image"},
                "_percent": [{"ref": "Top", "component": "Text"}, {"ref": "Bottom", "component": "Text"}]}}],
            "children": [
                {"name": "Bar", "components": [{"type": "Image"}]},
                {"name": "Top", "components": [{"type": "Text"}]},
                {"name": "Bottom", "components": [{"type": "Text"}]}]})";
        _container.Install<engine::SignalBusInstaller>();
        _container.DeclareSignal<Signals::AppLoadingProgressSignal>();
        _container.Start();
        _bus = _container.Resolve<engine::SignalBus>();
        auto asset = _assets.LoadTemplate("TestLoadScreen");
        engine::GameObject& instance = _assets.Instantiate(asset, {}, &_container);
        _screen = instance.GetComponent<LoadScreen>();
        _top = instance.GetTransform().Find("Top")->GetGameObject().GetComponent<engine::ui::Text>();
        _bottom = instance.GetTransform().Find("Bottom")->GetGameObject().GetComponent<engine::ui::Text>();
        _bar = instance.GetTransform().Find("Bar")->GetGameObject().GetComponent<engine::ui::Image>();
        _bar->SetFillAmount(0.0f);  // the editor value of a bar that starts empty
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            _runtime.Frame(FRAME);
        }
    }
    // Takes a fraction such as 0.2, whereas the screen's own Progress() returns a whole percentage
    // such as 20.
    void Progress(float value) { _bus->Fire(Signals::AppLoadingProgressSignal(value)); }

    engine::Runtime _runtime;
    // Must stay above `_assets`, which is initialised from this folder's path.
    Utils::Testing::TempDir _dir;
    engine::Assets _assets{_dir.Path()};
    engine::DiContainer _container;
    std::shared_ptr<engine::SignalBus> _bus;
    LoadScreen* _screen = nullptr;
    engine::ui::Text* _top = nullptr;
    engine::ui::Text* _bottom = nullptr;
    engine::ui::Image* _bar = nullptr;
};

TEST_F(LoadScreenTest, AProgressBeforeTheFirstFrameIsNotShown) {
    ASSERT_NE(_screen, nullptr);
    // Fired with no frame run yet: even 90 frames later the screen still stands at 0.
    Progress(0.1f);
    Frames(90);
    EXPECT_EQ(_screen->Progress(), 0);
    EXPECT_EQ(_bar->FillAmount(), 0.0f);
    Progress(0.2f);
    Frames(90);
    EXPECT_EQ(_screen->Progress(), 20);
    EXPECT_FLOAT_EQ(_bar->FillAmount(), 0.2f);
    EXPECT_EQ(_top->GetText(), "20 %");
    EXPECT_EQ(_bottom->GetText(), "20 %");
}

TEST_F(LoadScreenTest, StartUpProgressValuesGiveTheirWholePercentages) {
    Frames(1);
    // 0.7f is stored slightly below 0.7, so cutting the decimals off 69.9999988 would give 69
    // where 70 is expected.
    const std::pair<float, int> cases[] = {{0.1f, 10}, {0.2f, 20}, {0.3f, 30}, {0.5f, 50}, {0.7f, 70}};
    for (const auto& [progress, percent] : cases) {
        Progress(progress);
        // The number is right as soon as the signal has fired; the label is checked only after 70
        // frames.
        EXPECT_EQ(_screen->Progress(), percent) << progress;
        Frames(70);
        EXPECT_EQ(_top->GetText(), std::to_string(percent) + " %") << progress;
    }
}

TEST_F(LoadScreenTest, ANewProgressRestartsTheBarFromWhereItIs) {
    Frames(1);
    Progress(0.5f);
    Frames(6);  // 0.1 s of the 0.2 s bar tween
    const float midway = _bar->FillAmount();
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, 0.5f);
    Progress(0.7f);
    // The signal alone must not move the bar. The new tween starts from the midway fill, neither
    // dropping to 0 nor jumping ahead to 0.5.
    EXPECT_EQ(_bar->FillAmount(), midway);
    Frames(1);
    EXPECT_GT(_bar->FillAmount(), midway);
    Frames(20);
    EXPECT_FLOAT_EQ(_bar->FillAmount(), 0.7f);
}

TEST_F(LoadScreenTest, DestroyedScreenStopsListening) {
    Frames(1);
    engine::Object::Destroy(&_screen->GetGameObject());
    Frames(1);
    EXPECT_EQ(_bus->SubscriberCount<Signals::AppLoadingProgressSignal>(), 0u);
    Progress(0.3f);
}

}  // namespace
}  // namespace game::Core::LoadScreen
