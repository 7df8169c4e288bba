/*
 * Checks the subscription service through its observables: which values a subscriber sees, and in
 * what order, as the state and the pop-up flag change. The pack index is checked as a plain stored
 * value.
 */
#include "game/Monetisation/OffersSystem/SubscriptionService.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/LogCapture.h"

namespace game::OffersSystem {
namespace {

TEST(SubscriptionServiceTest, ActivateTwiceIsSeenOnceAndThePopUpFlagBothWays) {
    engine::LogCapture log;
    SubscriptionService service;
    std::vector<bool> states;
    std::vector<bool> popUp;
    // Subscribing delivers the current value at once, which accounts for the leading false in both
    // lists. The subscriptions are declared after the vectors they write to, so they are destroyed
    // first.
    auto a =
        service.SubscriptionStateObservable().AsObservable().Subscribe([&](bool v) { states.push_back(v); });
    auto b =
        service.IsOpenedSubscriptionPopUp().AsObservable().Subscribe([&](bool v) { popUp.push_back(v); });
    EXPECT_FALSE(service.SubscriptionStateObservable().Value())
        << "a new run starts without the subscription";

    service.Activate();
    service.Activate();
    // The second Activate sets true over true, which notifies nobody.
    EXPECT_EQ(states, (std::vector<bool>{false, true}));
    EXPECT_TRUE(log.Contains("Subscription has been activated"));

    service.SetOpenSubscriptionPopUp(true);
    service.SetOpenSubscriptionPopUp(false);
    EXPECT_EQ(popUp, (std::vector<bool>{false, true, false}));

    service.SetCurrentPackIndex(2);
    EXPECT_EQ(service.CurrentPackIndex(), 2);
}

}  // namespace
}  // namespace game::OffersSystem
