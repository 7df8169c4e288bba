// The screen, navigator, header and currency templates of content/ load and work together.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/di/ComponentInjector.h"
#include "engine/di/DiContainer.h"
#include "engine/di/InstallerComponent.h"
#include "engine/di/SignalBusInstaller.h"
#include "engine/json/FieldCopier.h"
#include "engine/ui/Text.h"
#include "game/Core/Currency/CurrencyExchanger.h"
#include "game/Core/Currency/ICurrencyIconProvider.h"
#include "game/Core/LoadScreen/LoadScreen.h"
#include "game/Core/Services/Saving/ISavingService.h"
#include "game/Data/ICurrencyService.h"
#include "game/Hud/UI/Components/HeaderComponent/Header.h"
#include "game/Hud/UI/NavigatorsID/NavigatorsID.h"
#include "game/Hud/UI/Root/Modals/Components/DefaultModal/DefaultModal.h"
#include "game/Hud/UI/Root/PopUps/CurrencyExchangeScreen.h"
#include "game/Hud/UI/Root/Screens/InteractionScreen.h"
#include "game/Hud/UI/Root/Screens/MainScreen.h"
#include "game/Hud/UI/Root/Screens/ShopScreen/ShopScreen.h"
#include "game/Monetisation/OffersSystem/OfferItemsIconProvider.h"
#include "game/Monetisation/OffersSystem/ShopService.h"
#include "game/Player/GameStateService/InteractionScreenControllerInstaller.h"
#include "packages/navigation/Queue/QueueNavigator.h"
#include "packages/navigation/Stack/StackNavigator.h"

namespace game::Core {
namespace {

using Core::NavigatorUtils::NavigatorsID;
using Navigation::Queue::QueueNavigator;
using Navigation::Stack::StackNavigator;

// Without CATGAME_SOURCE_DIR the path is relative to the working directory, so the tests then have
// to run from the directory that holds content/.
std::filesystem::path ContentRoot() {
    const char* source = std::getenv("CATGAME_SOURCE_DIR");
    return std::filesystem::path(source ? source : ".") / "content";
}

// Keeps the packages in memory for as long as the service lives, so each test that makes one
// starts with nothing saved.
class MemorySavingService final : public Services::Saving::ISavingService {
public:
    engine::Task<void> Bootstrap() override { return engine::Task<void>::Completed(); }

    void Save() override {}

protected:
    std::shared_ptr<void> GetPackageOfType(const std::string& key, const engine::FieldType&,
                                           const std::function<std::shared_ptr<void>()>& make) override {
        // The reference points into the map, and a new key starts as a null pointer. Assigning the
        // made package through it therefore stores it, and later calls with the same key share
        // that object.
        std::shared_ptr<void>& package = _packages[key];
        if (!package) {
            package = make();
        }
        return package;
    }

private:
    std::map<std::string, std::shared_ptr<void>> _packages;
};

// Knows two keys, the exchange rate and the shop offers. Any other key reads as an empty text and
// is reported as having no value.
class NoRemoteConfig final : public Services::RemoteConfig::IRemoteConfigService {
public:
    engine::Task<void> InitializationAwaiter() override { return engine::Task<void>::Completed(); }
    engine::Task<void> Bootstrap() override { return engine::Task<void>::Completed(); }
    Services::RemoteConfig::ParameterVariant GetValue(std::string_view key) override {
        // An empty JSON list, so the shop has a text it can parse although there are no offers in
        // it.
        if (key == "shopOffers") {
            return Services::RemoteConfig::ParameterVariant("[]");
        }
        // At 0.5 soft per hard, the 7 soft requested in the navigator test cost 7 / 0.5 = 14 hard.
        return Services::RemoteConfig::ParameterVariant(key == "currencyExchangeRate" ? "0.5" : "");
    }
    bool HasValue(std::string_view key) override {
        // Has to name the same keys that GetValue answers, or a caller that asks here first would
        // skip a value or read an empty one.
        return key == "currencyExchangeRate" || key == "shopOffers";
    }
};

// Installs every installer component of a scene tree into the container, as a scene context does.
void InstallTree(engine::GameObject& root, engine::DiContainer& container) {
    for (engine::InstallerComponent* installer :
         root.GetComponentsInChildren<engine::InstallerComponent>(true)) {
        container.Install(*installer);
    }
}

class UiContentTest : public ::testing::Test {
protected:
    // The field copier is installed before a test can instantiate a template through Place.
    UiContentTest() : _assets(ContentRoot()) { engine::FieldCopier::Install(); }

    // Loads a template and returns a new instance of it. The template is kept in _loaded so that
    // it stays alive while the test uses the instance.
    engine::GameObject& Place(const char* key) {
        _loaded.push_back(_assets.LoadTemplate(key));
        return _assets.Instantiate(_loaded.back());
    }

    // Declared first, so it is built before the runtime and the assets and destroyed after them.
    // The error check at the end of the navigator test thus covers their whole setup.
    engine::LogCapture _log;
    engine::Runtime _runtime;
    engine::Assets _assets;
    std::vector<std::shared_ptr<engine::Template>> _loaded;
};

TEST_F(UiContentTest, EveryTemplateLoads) {
    for (const char* key : {"DefaultModal", "BackgroundPopUpScreen", "BackgroundAnimation",
                            "CurrencyExchangeScreen", "ShopScreen", "BootstrapScreen", "InteractionScreen",
                            "PF_Header", "ProjectNavigators", "GameNavigators", "CurrencyServices"}) {
        // The keys share one expectation, so the trace is what tells which template failed.
        SCOPED_TRACE(key);
        EXPECT_NO_THROW(_assets.LoadTemplate(key));
    }
    // The exchange pop-up must be destroyed when it closes.
    auto exchange = _assets.LoadTemplate("CurrencyExchangeScreen");
    EXPECT_FALSE(exchange->Root().GetComponent<UI::Root::PopUps::CurrencyExchangeScreen>()->IsPoolable());
}

TEST_F(UiContentTest, TheProjectAndGameNavigatorsOpenTheirScreens) {
    engine::DiContainer project;
    project.Install<engine::SignalBusInstaller>();
    // The in-memory saving service and the fixed remote configuration take the place of the real
    // ones, so the balances and the rate checked below do not depend on the machine.
    project.Bind<Services::Saving::ISavingService>().FromInstance(std::make_shared<MemorySavingService>());
    project.Bind<Services::RemoteConfig::IRemoteConfigService>().FromInstance(
        std::make_shared<NoRemoteConfig>());
    project.BindInterfacesAndSelfTo<OffersSystem::ShopService, OffersSystem::IShopService>().AsSingle();
    engine::GameObject& projectNavigators = Place("ProjectNavigators");
    InstallTree(projectNavigators, project);
    InstallTree(Place("CurrencyServices"), project);
    // Both trees have added their bindings by now. The container is started next and the navigator
    // objects are injected last; the scene below follows the same order.
    project.Start();
    project.InjectGameObject(projectNavigators);

    auto root = project.Resolve<StackNavigator>(NavigatorsID::RootScreensHorizontal);
    EXPECT_NE(project.Resolve<QueueNavigator>(NavigatorsID::RootModalsHorizontal), nullptr);
    EXPECT_NE(project.Resolve<QueueNavigator>(NavigatorsID::OffersHorizontal), nullptr);
    EXPECT_NE(
        project.Resolve<Currency::ICurrencyIconProvider>()->CurrencySprite(Currency::CurrencyType::SOFT),
        nullptr);
    // The offer modals' feature icons, read from the shipped pictures.
    const auto icons = project.Resolve<OffersSystem::IOfferItemsIconProvider>();
    EXPECT_NE(icons->GetIcon(OffersSystem::FeatureType::HardCurrency), nullptr);
    EXPECT_NE(icons->GetIcon(OffersSystem::FeatureType::NoAds), nullptr);
    // A feature without a picture gives null instead of throwing.
    EXPECT_EQ(icons->GetIcon(OffersSystem::FeatureType::FoodSet), nullptr);
    // The load screen and the modal have no expectation of their own: an error logged while they
    // open is caught by the loop over the log at the end.
    root->Push<LoadScreen::LoadScreen>();
    project.Resolve<QueueNavigator>(NavigatorsID::RootModalsHorizontal)
        ->Enqueue<UI::Root::Modals::Components::DefaultModal>();

    // A child container keeps the scene's bindings apart from the project's, while the project's
    // services stay reachable through it.
    std::shared_ptr<engine::DiContainer> scene = project.CreateChild();
    engine::GameObject& gameNavigators = Place("GameNavigators");
    InstallTree(gameNavigators, *scene);
    scene->Start();
    scene->InjectGameObject(gameNavigators);
    for (const char* id : {NavigatorsID::GameScreensVertical, NavigatorsID::GameScreensHorizontal,
                           NavigatorsID::GameHorizontalAlertNavigator}) {
        EXPECT_NE(scene->Resolve<StackNavigator>(id), nullptr) << id;
    }
    EXPECT_NE(scene->Resolve<QueueNavigator>(NavigatorsID::GameHorizontalModalsNavigator), nullptr);

    auto game = scene->Resolve<StackNavigator>(NavigatorsID::GameScreensHorizontal);
    // The shop goes on the stack first, so that the header has a setup beneath the pop-up's and
    // the check below can tell which one is on top.
    game->Push<UI::Root::Screens::ShopScreen>();
    scene->Resolve<Currency::CurrencyExchanger>()->ShowCurrencyExchanger(7);
    // Current gives the screen on top as a base type. The cast is null if the pop-up did not open
    // on this stack, and the assertion then stops the test before it is used.
    auto* exchange = dynamic_cast<UI::Root::PopUps::CurrencyExchangeScreen*>(game->Current());
    ASSERT_NE(exchange, nullptr);
    EXPECT_EQ(exchange->Data()->RequiredHardAmout, 14);
    _runtime.Frame(1.0f / 60.0f);

    // The header shows the pop-up's setup over the shop's, and the balances.
    auto header = scene->Resolve<UI::Components::HeaderComponent::Header>();
    EXPECT_EQ(header->ActiveSetup(), exchange->CustomHeaderSetup());
    // The lookup goes by object names inside the header template, so renaming either of them in
    // content/ breaks this test.
    engine::Transform* amount = header->GetTransform().Find("SoftCurrency/Amount");
    ASSERT_NE(amount, nullptr);
    // With nothing saved beforehand, the soft balance shown is 500.
    EXPECT_EQ(amount->GetGameObject().GetComponent<engine::ui::Text>()->GetText(), "500");
    // No frame runs between this call and the next check, so the text has to follow the balance at
    // once: 500 + 25 = 525.
    project.Resolve<Currency::ICurrencyService>()->AddCurrency(Currency::CurrencyType::SOFT, 25);
    EXPECT_EQ(amount->GetGameObject().GetComponent<engine::ui::Text>()->GetText(), "525");
    // Catches failures that were logged and not thrown, from the first template placed to the last
    // balance change.
    for (const auto& entry : _log.Entries()) {
        EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.message;
    }
}

}  // namespace
}  // namespace game::Core
