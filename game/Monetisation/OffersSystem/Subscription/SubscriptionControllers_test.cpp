/*
 * Checks what a subscription show leaves behind when its variant cannot be displayed. Each case
 * seeds the saved show count, gives the controller a remote config whose default variant is
 * unknown, and runs one frame. The awaited modal answer must then fail with OfferNotShown, while
 * the stored count is still updated and stays within the range of int.
 */
#include "game/Monetisation/OffersSystem/Subscription/SubscriptionControllers.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "game/Core/Services/Ads/AdsFakes_test.h"
#include "game/Core/Services/Saving/SavingService.h"
#include "game/Core/Signals/AppStateChangeSignal.h"
#include "game/Monetisation/OffersSystem/OfferNotShown.h"
#include "game/Utils/Testing/TempDir.h"

namespace game::OffersSystem::Subscription {
namespace {

// A variant id that has neither settings nor a template: the modal cannot show, whatever show it is.
TEST(SubscriptionModalControllerTest, AVariantThatCannotShowAnswersNotShownAndCountsTheShowSafely) {
    struct Case {
        const char* name;
        std::optional<int> saved;
        int countAfter;
        bool reported;
    };
    // The count goes up by one per show but stops at INT_MAX, where one more would overflow. A
    // negative value counts from 0, so -5 becomes 1, and the log must report it.
    const Case cases[] = {
        {"first show", std::nullopt, 1, false},
        {"the largest count stays", INT_MAX, INT_MAX, false},
        {"a negative count reads as 0", -5, 1, true},
        {"the smallest int reads as 0", INT_MIN, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Runtime runtime;
        engine::LogCapture log;
        Utils::Testing::TempDir dir;
        auto bus = std::make_shared<engine::SignalBus>();
        bus->DeclareSignal<Core::Signals::AppStateChangeSignal>();
        bus->DeclareSignal<Core::Services::InApp::PurchaseReceiveSignal>();
        auto saving = engine::MakeWith<Core::Services::Saving::SavingService>(
            bus, std::make_shared<engine::Preferences>(dir.Path()));
        engine::Task<void> bootstrap = saving->Bootstrap();
        // Without a saved value the package is left unwritten, so the first case starts from the
        // default of 0.
        if (c.saved) {
            saving->GetPackage<int>(SubscriptionModalController::SUBSCRIPTION_SHOWN_COUNT, 0)
                ->SetItem(*c.saved);
        }
        auto remote = std::make_shared<Core::Services::Ads::Testing::FakeRemoteConfig>();
        remote->Values["defaultSubscriptionVariant"] = "gone";
        // Only "plus" has settings, so the default "gone" finds none, and the template set passed
        // below is empty too.
        remote->Values["subscriptionVariants"] = R"([{"VariantId": "plus", "CloseButtonDelay": 3}])";

        engine::GameObject& object = engine::GameObject::Create("SubscriptionModal");
        auto& modal = object.AddComponent<SubscriptionModal>();
        engine::Task<bool> answer = modal.GetAwaiter();
        // The game object owns the modal, so the shared pointer gets a deleter that does nothing;
        // the default one would delete the component a second time.
        auto controller = engine::MakeWith<SubscriptionModalController>(
            std::make_shared<engine::DiContainer>(), bus, remote, saving,
            std::make_shared<SubscriptionVariantTemplates>(),
            std::shared_ptr<SubscriptionModal>(&modal, [](SubscriptionModal*) {}));
        controller->Initialize();
        runtime.Frame(0.1f);

        ASSERT_TRUE(answer.IsCompleted());
        EXPECT_THROW(answer.Result(), OfferNotShown) << "not the player's refusal";
        EXPECT_TRUE(log.Contains("no settings or template for the variant \"gone\""));
        EXPECT_EQ(saving->GetPackage<int>(SubscriptionModalController::SUBSCRIPTION_SHOWN_COUNT, 0)->Item(),
                  c.countAfter);
        EXPECT_EQ(log.Contains("holds the show count"), c.reported);
        // The controller's pointer does not keep the modal alive, so the controller is disposed
        // before the object is destroyed.
        controller->LateDispose();
        engine::Object::Destroy(object);
        runtime.Frame(0.1f);
    }
}

}  // namespace
}  // namespace game::OffersSystem::Subscription
