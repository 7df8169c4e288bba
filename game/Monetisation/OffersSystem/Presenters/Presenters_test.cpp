/*
 * Checks when the offer presenters decline to show anything, and how the subscription modal picks
 * its variant and plan. The presenters are built with a null queue, so a test passes only if
 * Present returns before queueing a modal. The selection checks call static functions with plain
 * values and need no services.
 */
#include <gtest/gtest.h>

#include "game/Monetisation/OffersSystem/Presenters/MegaPackOfferPresenter.h"
#include "game/Monetisation/OffersSystem/Presenters/SubscriptionOfferPresenter.h"
#include "game/Monetisation/OffersSystem/Subscription/SubscriptionControllers.h"
#include "game/Monetisation/OffersSystem/Subscription/SubscriptionRecords.h"
#include "game/Monetisation/OffersSystem/SubscriptionService.h"

namespace game::OffersSystem {
namespace {

// A mega-pack service held in memory. The test sets Purchased directly and reads Opened to see
// whether a presenter raised the open mark.
class FakeMegaPack final : public MegaPack::IMegaPackService {
public:
    bool Purchased = false;
    engine::ReactiveProperty<bool> Opened{false};
    bool PurchasedMegaPack() const override { return Purchased; }
    const engine::IReadOnlyReactiveProperty<bool>& IsOpenedMegaPackPopUp() const override {
        return Opened.AsReadOnly();
    }
    engine::Task<bool> Claim(std::optional<std::string>) override {
        return engine::Task<bool>::FromResult(false);
    }
    void Close() override {}
    void SetOpenSubscriptionPopUp(bool status) override { Opened.SetValue(status); }
    void SetPurchasedMegaPack() override { Purchased = true; }
};

// Presenters that show nothing never touch the queue (none is given here).
TEST(OfferPresenters, NothingForABuyerOrASubscriber) {
    auto megaPack = std::make_shared<FakeMegaPack>();
    megaPack->Purchased = true;
    // Arguments follow the order of the presenter's Uses list; the null one is the queue.
    auto megaPresenter = engine::MakeWith<Presenters::MegaPackOfferPresenter>(
        std::static_pointer_cast<MegaPack::IMegaPackService>(megaPack), nullptr);
    EXPECT_EQ(megaPresenter->PresenterID(), "MegaPack");
    // Tests that the optional is empty, not that a task answered false: no task may exist for a
    // buyer.
    EXPECT_FALSE(megaPresenter->Present(Placement{"StartSession", {}}));
    EXPECT_FALSE(megaPack->Opened.Value()) << "no open mark without a modal";

    auto subscription = std::make_shared<SubscriptionService>();
    auto subscriptionPresenter = engine::MakeWith<Presenters::SubscriptionOfferPresenter>(
        nullptr, std::static_pointer_cast<ISubscriptionService>(subscription), nullptr);
    EXPECT_EQ(subscriptionPresenter->PresenterID(), "Subscription");
    // Raises the mark by hand, as if a modal were already up, while the player is still not
    // subscribed.
    subscription->SetOpenSubscriptionPopUp(true);
    EXPECT_FALSE(subscriptionPresenter->Present(Placement{"StartSession", {}}))
        << "one subscription modal at a time";
    // The mark is lowered before subscribing, so the next refusal can come only from the
    // subscription state.
    subscription->SetOpenSubscriptionPopUp(false);
    subscription->Activate();
    EXPECT_FALSE(subscriptionPresenter->Present(Placement{"StartSession", {}})) << "already subscribed";
    EXPECT_FALSE(subscription->IsOpenedSubscriptionPopUp().Value());
    // The presenting service was passed as null, so there is no list to search and the variant is
    // empty.
    EXPECT_FALSE(subscriptionPresenter->GetVariantForPlacement(Placement{"StartSession", {}}));
}

TEST(SubscriptionModalChoice, VariantByShownCountAndPlans) {
    const std::vector<std::string> perShow{"a", "b", "c"};
    // The shown count starts at one and wraps round the list: with three variants the fourth show
    // is expected to be "a" again, as (4 - 1) % 3 = 0.
    for (const auto& [shown, variant] :
         std::vector<std::pair<int, std::string>>{{1, "a"}, {2, "b"}, {3, "c"}, {4, "a"}}) {
        EXPECT_EQ(Subscription::ChooseSubscriptionVariant(perShow, "fallback", shown), variant) << shown;
    }
    // With no variants per show the fallback is expected whatever the count, here 7.
    EXPECT_EQ(Subscription::ChooseSubscriptionVariant({}, "fallback", 7), "fallback");

    using Controller = Subscription::SubscribeTolvekPlusModalController;
    Subscription::SubscribeTolvekPlusSettings settings;
    // Null is the answer when there are no plans, so callers check it before reading OfferId.
    EXPECT_EQ(Controller::PlanFor(settings, true), nullptr) << "no plans";
    settings.SwitchDataSet =
        std::vector<Subscription::SubscriptionSwitchData>{{"{0} a week", "", "", "weekly"}};
    EXPECT_EQ(Controller::PlanFor(settings, true)->OfferId, "weekly") << "one plan serves both positions";
    // With two plans the flag starts to matter: false takes the first, "weekly", and true the
    // second, "monthly".
    settings.SwitchDataSet->push_back({"{0} a month", "", "", "monthly"});
    EXPECT_EQ(Controller::PlanFor(settings, false)->OfferId, "weekly");
    EXPECT_EQ(Controller::PlanFor(settings, true)->OfferId, "monthly");
}

}  // namespace
}  // namespace game::OffersSystem
