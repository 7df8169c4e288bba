// The offer modals of a first session in the real game (its start-up, scenes and shipped templates): the
// mega-pack modal with its close delay, pages and a failed purchase, then the subscription modal with its
// plan switcher and a subscription purchase arriving.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/di/SignalBus.h"
#include "engine/ui/RectTransform.h"
#include "game/Bootstrap/GameRun_test.h"
#include "game/Core/Services/InApp/PurchaseReceiveSignal.h"
#include "game/Data/ISubscriptionService.h"
#include "game/Monetisation/OffersSystem/MegaPack/DefaultMegaPackVariant.h"
#include "game/Monetisation/OffersSystem/MegaPack/IMegaPackService.h"
#include "game/Monetisation/OffersSystem/MegaPack/MegaPackModal.h"
#include "game/Monetisation/OffersSystem/OfferPresentingService.h"
#include "game/Monetisation/OffersSystem/Subscription/SubscribeTolvekPlusModal.h"
#include "game/Monetisation/OffersSystem/Subscription/SubscriptionModal.h"
#include "game/Utils/Testing/TempDir.h"
#include "packages/navigation/Queue/QueueNavigator.h"

namespace game::Bootstrap {
namespace {

using engine::Vector3;

// Plays the game through pointer input aimed at transforms, and watches the offers' queue to see
// which modal is up.
class OffersInGameTest : public ::testing::Test {
protected:
    // A first session, the tutorial to come, from the first frame.
    OffersInGameTest() {
        // The member initialisers have already built the game by now, so its project container can
        // be asked for the queue.
        _queue = Project().Resolve<Navigation::Queue::QueueNavigator>("OffersHorizontalNavigator");
    }

    engine::DiContainer& Project() { return _run.Project(); }
    // The default step 0 is passed on as a one-character string that matches none of 'd', 'm' and
    // 'u', so the frame runs without pointer input.
    void Frame(char step = 0, const Vector3& at = Vector3::zero) { _run.Frame(step, at); }
    void Frames(int count) { _run.Frames(count); }
    // Press and release fall in separate frames. The centre is read once, before the press, so
    // both use the same point even if the target moves in between.
    void Tap(const engine::Transform& target) {
        const Vector3 at = Center(target);
        Frame('d', at);
        Frame('u', at);
    }
    // With dx = 120 the pointer is pressed at the centre, moves to +30, +60, +90 and +120 in four
    // frames, and is released at +120 in a sixth. The sign gives the direction: in the test below,
    // negative goes to the next page and positive goes back.
    void Swipe(const engine::Transform& area, float dx) {
        const Vector3 from = Center(area);
        Frame('d', from);
        for (int i = 1; i <= 4; ++i) {
            Frame('m', from + Vector3(dx * static_cast<float>(i) / 4.0f, 0, 0));
        }
        Frame('u', from + Vector3(dx, 0, 0));
    }
    // Corners 0 and 2 lie diagonally opposite, so their mean is the centre; it is then used as a
    // screen point. A transform that is not a RectTransform makes the reference cast throw.
    static Vector3 Center(const engine::Transform& transform) {
        const auto corners = dynamic_cast<const engine::ui::RectTransform&>(transform).GetWorldCorners();
        return (corners[0] + corners[2]) * 0.5f;
    }
    template <class T>
    T* WaitForModal() {
        // Waits at most 600 frames, 10 s of game time at 1/60 s each. An empty queue or a modal of
        // another type both give null from the cast and keep the loop going, so nullptr comes back
        // only on a timeout.
        for (int i = 0; i < 600; ++i) {
            if (T* modal = dynamic_cast<T*>(_queue->Current())) {
                // Two more frames run before the test gets to look at the modal.
                Frames(2);
                return modal;
            }
            Frame();
        }
        return nullptr;
    }

    // The order matters: _run's initialiser reads _data.Path(), and the folder must outlast the
    // game. The warm-up of 0 leaves every frame to the test, so no modal can come up unseen.
    Utils::Testing::TempDir _data;
    Testing::GameRun _run{Testing::RunSettings(_data.Path(), false), 0};
    std::shared_ptr<Navigation::Queue::QueueNavigator> _queue;
};

TEST_F(OffersInGameTest, AFirstSessionOffersTheMegaPackThenTheSubscription) {
    auto* megaModal = WaitForModal<OffersSystem::MegaPack::MegaPackModal>();
    ASSERT_NE(megaModal, nullptr);
    auto presenting = Project().Resolve<OffersSystem::OfferPresentingService>();
    auto megaPack = Project().Resolve<OffersSystem::MegaPack::IMegaPackService>();
    EXPECT_TRUE(megaPack->IsOpenedMegaPackPopUp().Value());
    auto* variant =
        megaModal->GetGameObject().GetComponentInChildren<OffersSystem::MegaPack::DefaultMegaPackVariant>();
    ASSERT_NE(variant, nullptr);
    EXPECT_EQ(variant->TitleText(), "Mega pack");
    EXPECT_EQ(variant->CurrentPriceText(), "$9.99") << "the price of the offer's product";
    EXPECT_EQ(variant->BuyButtonText(), "Buy for $9.99");
    EXPECT_TRUE(variant->OldPriceCrossed());
    EXPECT_TRUE(variant->PrivacyPanelVisible());
    // Coins, gems, four clothes, four foods (one of them twice) and no adverts: 11 items on two pages.
    EXPECT_EQ(variant->Items().size(), 11u);
    auto* pages = variant->PageContainer();
    // An ASSERT, since the swipes below rely on there being exactly two pages.
    ASSERT_EQ(pages->Pages().size(), 2u);
    EXPECT_FALSE(variant->CloseButton()->GetGameObject().ActiveSelf()) << "the close button waits 3 s";
    // 185 frames are about 3.08 s, just past the 3 s delay.
    Frames(185);
    ASSERT_TRUE(variant->CloseButton()->GetGameObject().ActiveSelf());

    // Swipes at both ends do nothing.
    const engine::Transform& area = pages->GetTransform();
    Swipe(area, 120);
    EXPECT_EQ(pages->CurrentPageIndex(), 0);
    Swipe(area, -120);
    EXPECT_EQ(pages->CurrentPageIndex(), 1);
    Swipe(area, -120);
    EXPECT_EQ(pages->CurrentPageIndex(), 1);
    Frames(70);
    Swipe(area, 120);
    EXPECT_EQ(pages->CurrentPageIndex(), 0);

    // Offline the store has not started: the purchase fails and the modal stays open.
    Tap(variant->PurchaseButton()->GetTransform());
    Frames(30);
    // Compares the pointer, so the same modal must still be current, not a new one of its type.
    EXPECT_EQ(_queue->Current(), megaModal);
    EXPECT_FALSE(megaPack->PurchasedMegaPack());

    Tap(variant->CloseButton()->GetTransform());
    // The mega-pack modal may still be current for some frames after the tap; the cast passes over
    // it until the subscription modal takes its place.
    auto* subscriptionModal = WaitForModal<OffersSystem::Subscription::SubscriptionModal>();
    ASSERT_NE(subscriptionModal, nullptr);
    EXPECT_FALSE(megaPack->IsOpenedMegaPackPopUp().Value()) << "cleared when the modal closed";
    EXPECT_EQ(presenting->Weight(), 40);
    EXPECT_EQ(presenting->Exhaustion(), 15);

    auto subscription = Project().Resolve<OffersSystem::ISubscriptionService>();
    EXPECT_TRUE(subscription->IsOpenedSubscriptionPopUp().Value());
    auto* plans = subscriptionModal->GetGameObject()
                      .GetComponentInChildren<OffersSystem::Subscription::SubscribeTolvekPlusModal>();
    ASSERT_NE(plans, nullptr);
    EXPECT_EQ(plans->PeriodText(), "$3.99 a week");
    EXPECT_EQ(plans->Items().size(), 1u) << "the daily gems; the subscription itself is not shown";
    Tap(plans->GetSwitcher()->GetTransform());
    Frames(2);
    EXPECT_EQ(plans->PeriodText(), "$9.99 a month") << "the other plan's price";
    // An ASSERT, because the next line indexes the second item.
    ASSERT_EQ(plans->Items().size(), 2u);
    EXPECT_TRUE(plans->Items()[1]->Data().Unlimited) << "no adverts";

    // A subscription purchase (or restore) arriving closes the modal with true.
    Quillo::InApp::PurchaseData purchase;
    purchase.type = vendors::billing::ProductType::Subscription;
    // The signal is fired straight on the project's bus, so no store is needed; only the product
    // type is set on the purchase.
    Project().Resolve<engine::SignalBus>()->Fire(
        Core::Services::InApp::PurchaseReceiveSignal{purchase, false});
    Frames(60);
    EXPECT_EQ(_queue->Current(), nullptr);
    EXPECT_FALSE(subscription->IsOpenedSubscriptionPopUp().Value());
    // Weight goes from 40 to 43, and exhaustion drops from 15 to 0.
    EXPECT_EQ(presenting->Weight(), 43) << "tier A adds 3";
    EXPECT_EQ(presenting->Exhaustion(), 0);
    EXPECT_FALSE(presenting->OffersPresenting());
}

// Each test gets its own fixture, hence a fresh data folder and game, and nothing from the session
// above carries over.
TEST_F(OffersInGameTest, APackBoughtInTheModalIsRecordedAndFlagged) {
    auto* megaModal = WaitForModal<OffersSystem::MegaPack::MegaPackModal>();
    ASSERT_NE(megaModal, nullptr);
    auto* variant =
        megaModal->GetGameObject().GetComponentInChildren<OffersSystem::MegaPack::DefaultMegaPackVariant>();
    ASSERT_NE(variant, nullptr);
    variant->NotifyPurchaseResult(true);  // what the buy button gives once the store has sold the pack
    Frames(60);
    // Had the subscription modal followed, as it does after a plain close, it would be current
    // here instead of null.
    EXPECT_EQ(_queue->Current(), nullptr) << "the cascade stops at a purchase";
    auto megaPack = Project().Resolve<OffersSystem::MegaPack::IMegaPackService>();
    EXPECT_TRUE(megaPack->PurchasedMegaPack()) << "the presenter will not queue it again";
    EXPECT_FALSE(megaPack->IsOpenedMegaPackPopUp().Value());
    auto presenting = Project().Resolve<OffersSystem::OfferPresentingService>();
    // Compare the closed mega pack in the first test, which left weight 40 and exhaustion 15: a
    // purchase gives 45 and 0.
    EXPECT_EQ(presenting->Weight(), 45);
    EXPECT_EQ(presenting->Exhaustion(), 0);
}

}  // namespace
}  // namespace game::Bootstrap
