/*
 * Times the customisation screen in two situations: switching slots until the new cells are all
 * listed, and a plain frame with the screen left open. The Wardrobe fixture does the whole setup
 * in its constructor: it writes the item configuration, binds services and doubles in a container,
 * starts it, and pushes the main screen and then the wardrobe. The benchmarks drive the result
 * through Choose and Frames, with Cells telling when a listing is complete. Time passes only
 * through Frames or the runtime, one sixtieth of a second a step.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/render/Camera.h"
#include "engine/ui/Toggle.h"
#include "game/Core/Services/Assets/AssetsService.h"
#include "game/Core/Services/Saving/MemorySaving_test.h"
#include "game/Hud/Screens/CustomizationScreenController.h"
#include "game/Hud/UI/NavigatorsID/NavigatorsID.h"
#include "game/Hud/UI/Root/Screens/CustomizationScreen/CustomizationScreen.h"
#include "game/Hud/UI/Root/Screens/MainScreen.h"
#include "game/Monetisation/Customization/CustomizationItemInstaller.h"
#include "game/Monetisation/Customization/PurchaseCustomizationItemsService.h"
#include "game/Monetisation/Customization/Testing/PurchaseFakes.h"
#include "game/Monetisation/OffersSystem/ShopService.h"
#include "packages/navigation/Stack/StackNavigator.h"
#include "packages/navigation/Stack/StackNavigatorInstaller.h"

namespace {

using game::Customization::CustomizationAccessType;
using game::Customization::CustomizationHeaderType;
using game::Customization::CustomizationItemType;
using game::Customization::CustomizationType;
using game::UI::Root::Screens::CustomizationScreen;

// A double that ignores registrations and activity changes and reports the locker handle property
// as off. The command it hands out exists so that callers can subscribe; nothing in this benchmark
// fires it.
class Visualizing final : public game::Properties::IPropertyVisualizingService {
public:
    engine::ReactiveCommand<>& PropertyUpdated() override { return updated; }
    bool LockerHandleProperty() const override { return false; }
    void RegisterPropertyVisualizer(game::Properties::PropertyVisualizer&) override {}
    void UnregisterPropertyVisualizer(game::Properties::PropertyVisualizer&) override {}
    void SetPropertyVisualizerActivity(game::Properties::PropertyType, bool) override {}
    void SetLockerHandlePropertyStatus(bool) override {}
    engine::ReactiveCommand<> updated;
};

// The shipped wardrobe on the game stack over the shipped customisation services, with HEAD and BODY
// holding 20 items each (in two sections), a main camera and doubles of the offers and the purse.
struct Wardrobe {
    // The order matters: bindings come first, then Start, then the screens, because Push needs the
    // navigator that the stack's installer supplies through the container.
    Wardrobe() {
        auto config = std::make_shared<game::Customization::CustomizationItemConfig>();
        for (CustomizationType slot : {CustomizationType::HEAD, CustomizationType::BODY}) {
            game::Customization::CustomizationItemModel model{slot, {}};
            for (int i = 0; i < 20; ++i) {
                // The slot's number times 100 plus the index keeps the ids of the two slots apart
                // as long as a slot has at most 100 items. For a slot numbered 2, item 7 would get
                // 207.
                const auto item = static_cast<CustomizationItemType>(static_cast<int>(slot) * 100 + i);
                // Spreads the items over the variants. Every third one, from 0 to 18, has DEFAULT
                // access, which makes 7 against 13 SOFT; the first 15 go under the DEFAULT header
                // and the last 5 under EXCLUSIVE. The final number rises by ten an item, from 0 to
                // 190.
                model.customizationItemsData.push_back(
                    {item, i % 2 ? "clothCap" : "clothRedShirt",
                     i % 3 ? CustomizationAccessType::SOFT : CustomizationAccessType::DEFAULT,
                     i < 15 ? CustomizationHeaderType::DEFAULT : CustomizationHeaderType::EXCLUSIVE, 10 * i});
            }
            config->CustomizationItemModel.push_back(model);
        }
        // Created dormant because it serves as a template for the navigator, listed beside the
        // loaded wardrobe template, and is not itself the screen shown.
        engine::GameObject& main = engine::GameObject::CreateDormant("MainScreen");
        main.AddComponent<game::UI::Root::Screens::MainScreen>();
        auto& stack = navigators.AddComponent<game::Navigation::Stack::StackNavigatorInstaller>();
        // Screens() resolves the navigator by this same id, so the two have to change together.
        stack.SetNavigatorId(game::Core::NavigatorUtils::NavigatorsID::GameScreensHorizontal);
        stack.Settings().ScreensTemplates.emplace_back(&main);
        stack.Settings().ScreensTemplates.emplace_back(&screenTemplate->Root());
        engine::GameObject& cameraObject = engine::GameObject::Create("Camera");
        cameraObject.SetTag("MainCamera");
        cameraObject.AddComponent<engine::Camera>();
        container
            .BindInterfacesAndSelfTo<game::Core::Services::Assets::AssetsService,
                                     game::Core::Services::Assets::IAssetsService>()
            .AsSingle();
        container.Bind<game::Core::Services::Saving::ISavingService>().FromInstance(
            std::make_shared<game::Core::Services::Saving::Testing::MemorySaving>());
        container.Install<game::Customization::CustomizationItemInstaller>(config);
        container.Bind<game::OffersSystem::IOffersService>().FromInstance(
            std::make_shared<game::Customization::Testing::FakeOffers>());
        container.Bind<game::OffersSystem::IOfferPresentingService>().FromInstance(
            std::make_shared<game::Customization::Testing::FakePresenting>());
        container.Bind<game::OffersSystem::ISubscriptionService>().FromInstance(
            std::make_shared<game::Customization::Testing::FakeSubscription>());
        container.Bind<game::Core::Currency::ICurrencyService>().FromInstance(
            std::make_shared<game::Customization::Testing::Purse>());
        container.Bind<game::Properties::IPropertyVisualizingService>().FromInstance(
            std::make_shared<Visualizing>());
        container.Install<game::Customization::PurchaseCustomizationItemsServiceInstaller>();
        container.Install(stack);
        container.Start();
        Screens().Push<game::UI::Root::Screens::MainScreen>();
        // Lets the main screen settle before the wardrobe is pushed over it. The 60 frames after
        // that push are one second, enough for a slot whose 20 cells arrive one a frame.
        Frames(6);
        screen = &Screens().Push<CustomizationScreen>();
        Frames(60);
    }
    // Disposes the container before any member is destroyed, so the services shut down while the
    // runtime, the assets and the log still exist.
    ~Wardrobe() { container.Dispose(); }

    game::Navigation::Stack::StackNavigator& Screens() {
        return *container.Resolve<game::Navigation::Stack::StackNavigator>(
            game::Core::NavigatorUtils::NavigatorsID::GameScreensHorizontal);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            runtime.Frame(1.0f / 60.0f);
        }
    }
    // The number of cells listed now.
    std::size_t Cells() { return assets.InstanceCount(*cellTemplate); }
    // Works through the screen's own toggles, as a tap would, and only switches the matching one
    // on. It does not turn the others off, and a slot without a toggle is passed over silently.
    void Choose(CustomizationType slot) {
        for (auto* toggle : screen->CustomizationTypeToggles()) {
            if (toggle->Type() == slot) {
                toggle->GetToggle()->SetIsOn(true);
            }
        }
    }

    // The order of these members is part of the setup. The templates are loaded through assets,
    // and the navigators object is created in the running scene, so the runtime and the assets
    // must come before them. Destruction runs the other way, with the container gone before the
    // assets and the runtime.
    engine::LogCapture log;
    engine::Runtime runtime;
    engine::Assets assets{CATGAME_SOURCE_CONTENT_DIR};
    std::shared_ptr<engine::Template> screenTemplate = assets.LoadTemplate("CustomizationScreen");
    std::shared_ptr<engine::Template> cellTemplate = assets.LoadTemplate("PF_CustomizationItemIcon");
    engine::DiContainer container;
    engine::GameObject& navigators = engine::GameObject::Create("Navigators");
    // Null until the constructor pushes the wardrobe; the fixture only borrows it.
    CustomizationScreen* screen = nullptr;
};

// Listing a slot of 20 items in two sections, from the toggle to the last cell, frames included (target:
// under 5 milliseconds).
void BM_Wardrobe_ListSlotOf20Items(benchmark::State& state) {
    Wardrobe wardrobe;
    // BODY and HEAD take turns, so each pass asks for a different slot from the pass before and
    // the list has to be rebuilt.
    CustomizationType next = CustomizationType::BODY;
    int frames = 0;
    for (auto _ : state) {
        wardrobe.Choose(next);
        // The old cells go at the end of the first frame; the new ones come one a frame.
        wardrobe.Frames(1);
        ++frames;
        // Checked only after one frame has run. Before that the 20 old cells are still counted,
        // and the loop would end at once without waiting for the new ones. Both slots hold 20
        // items, so the same number fits either.
        while (wardrobe.Cells() < 20) {
            wardrobe.Frames(1);
            ++frames;
        }
        next = next == CustomizationType::BODY ? CustomizationType::HEAD : CustomizationType::BODY;
    }
    // Divides the total by the number of passes: 210 frames over 10 passes would be reported as
    // 21.
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Wardrobe_ListSlotOf20Items)->Unit(benchmark::kMillisecond);

// One frame of the open wardrobe with 20 items listed and the apply button pulsing, without rendering
// (target: under 50 microseconds).
void BM_Wardrobe_FrameOfTheOpenWardrobe(benchmark::State& state) {
    Wardrobe wardrobe;
    wardrobe.screen->ChangeSelectButton(CustomizationAccessType::DEFAULT, 0);
    // One second passes before timing starts, so the button's change of state is not part of the
    // measured frames.
    wardrobe.Frames(60);
    for (auto _ : state) {
        wardrobe.runtime.Frame(1.0f / 60.0f);
    }
}
BENCHMARK(BM_Wardrobe_FrameOfTheOpenWardrobe)->Unit(benchmark::kMicrosecond);

}  // namespace
