/*
 * Builds the shipped variant template on top of fake services, presses its restore button and
 * checks both the button's label and the log. The same steps run twice, once with a store that
 * finds nothing and once with one that finds something, so the second pass proves that the message
 * is not shown regardless of the answer.
 */
#include "game/Monetisation/OffersSystem/Subscription/SubscribeTolvekPlusModal.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/di/SignalBusInstaller.h"
#include "game/Core/Services/Ads/AdsFakes_test.h"
#include "game/Core/Services/InApp/PurchaseReceiveSignal.h"
#include "game/Core/Signals/AppBootstrappedSignal.h"
#include "game/Core/Signals/AppStateChangeSignal.h"
#include "game/Core/Signals/ProductsRestoredSignal.h"
#include "game/Hud/UI/UiTesting_test.h"
#include "game/Monetisation/OffersSystem/Features/OfferItemsGranter.h"
#include "game/Monetisation/OffersSystem/OfferItemsCountProvider.h"
#include "game/Monetisation/OffersSystem/OfferItemsIconProvider.h"
#include "game/Monetisation/OffersSystem/OffersStack_test.h"
#include "game/Utils/Testing/TempDir.h"

namespace game::OffersSystem::Subscription {
namespace {

// A file that cannot be opened gives an empty string, not an error here. The path used below is
// relative, so the test depends on its working directory.
std::string ReadFile(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The shipped plan-switcher variant over the offers service and a store whose restore is answered here.
TEST(SubscribeTolvekPlusModalTest, ARestoreThatFindsNothingSaysSoOnItsButton) {
    // Runtime, log, preferences folder and container are made anew in each pass, so a label or log
    // entry from the first cannot leak into the second.
    for (const bool finds : {false, true}) {
        SCOPED_TRACE(finds ? "finds" : "finds nothing");
        engine::Runtime runtime;
        engine::LogCapture log;
        Utils::Testing::TempDir dir;
        auto inApp = std::make_shared<Testing::FakeInApp>();
        inApp->RestoreFinds = finds;
        engine::DiContainer container;
        container.Install<engine::SignalBusInstaller>();
        container.DeclareSignal<Core::Signals::AppBootstrappedSignal>();
        container.DeclareSignal<Core::Signals::ProductsRestoredSignal>();
        container.DeclareSignal<Core::Signals::AppStateChangeSignal>();
        container.DeclareSignal<Core::Services::InApp::PurchaseReceiveSignal>();
        container.BindInstance(std::make_shared<engine::Preferences>(dir.Path()));
        container.BindInstance<Core::Services::RemoteConfig::IRemoteConfigService>(
            std::make_shared<Core::Services::Ads::Testing::FakeRemoteConfig>());
        container.BindInstance<Core::Services::Analytics::IAnalyticsService>(
            std::make_shared<Core::Services::Ads::Testing::FakeAnalytics>());
        container.BindInstance<Core::Services::Ads::IAdsAdapter>(
            std::make_shared<Core::Services::Ads::Testing::FakeAdapter>());
        container.BindInstance<Core::Services::InApp::IInAppService>(inApp);
        container.BindInstance<IOfferPresentingService>(std::make_shared<Testing::FakePresenting>());
        Testing::BindOffersStack(container, std::make_shared<Features::OfferItemsGranter>());
        container.BindInterfacesAndSelfTo<OfferItemsIconProvider, IOfferItemsIconProvider>().AsSingle();
        container.Bind<OfferItemsCountProvider>().AsSingle();
        // Everything is bound before the start, and the variant is instantiated after it, because
        // its controller asks this container for the services.
        container.Start();

        const auto variantTemplate = UI::Testing::TemplateFromJson(
            "PF_SubscribeTolvekPlus", ReadFile("content/templates/PF_SubscribeTolvekPlus.json"));
        engine::GameObject& variant = UI::Testing::InstantiateInto(*variantTemplate, container);
        runtime.Frame(0.1f);
        auto* view = variant.GetComponent<SubscribeTolvekPlusModal>();
        // An assertion rather than an expectation, because the pointer is dereferenced right
        // after.
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->RestoreLabel(), "Restore purchases");

        // The press starts a coroutine that nobody waits for; the frame that follows gives it time
        // to finish before the label is read.
        view->RestorePurchaseButton()->Press();
        runtime.Frame(0.1f);
        EXPECT_EQ(view->RestoreLabel(),
                  finds ? "Restore purchases" : SubscribeTolvekPlusModal::NOTHING_TO_RESTORE);
        // The log entry must appear in just one pass: with finds false the expected value is true,
        // and with finds true it is false.
        EXPECT_EQ(log.Contains("the restore found nothing"), !finds);
        // The variant is destroyed and given a frame first, so its teardown runs while the
        // container is still there.
        engine::Object::Destroy(variant);
        runtime.Frame(0.1f);
        container.Dispose();
    }
}

}  // namespace
}  // namespace game::OffersSystem::Subscription
