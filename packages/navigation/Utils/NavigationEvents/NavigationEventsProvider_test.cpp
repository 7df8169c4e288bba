/*
 * Checks how the provider matches listeners on removal and what a throwing listener does to the
 * rest of a notification. The listeners append to a local vector, so its contents show who was
 * called and in what order.
 */
#include "packages/navigation/Utils/NavigationEvents/NavigationEventsProvider.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace game::Navigation::Utils::Events {
namespace {

using ::testing::ElementsAre;

struct Screen {
    std::string name;
};

// Writes into a vector it does not own, which must outlive it; a null screen is recorded as
// "none".
struct Watcher {
    std::vector<std::string>* seen;
    void Handle(const NavigationEvent<Screen>& event) {
        seen->push_back(event.screen ? event.screen->name : "none");
    }
};

TEST(NavigationEventsProviderTest, ListenersAreAddedAndRemovedByIdentity) {
    std::vector<std::string> seen;
    Watcher watcher{&seen};
    NavigationEventsProvider<Screen> provider;
    Screen a{"a"};

    provider.HandleActiveScreenChange(&a);  // nobody listens: nothing happens
    provider.AddOnActiveScreenChangeListener(NavigationListener<Screen>(&watcher, &Watcher::Handle));
    provider.AddOnActiveScreenChangeListener(NavigationListener<Screen>(&watcher, &Watcher::Handle));
    provider.HandleActiveScreenChange(&a);
    EXPECT_THAT(seen, ElementsAre("a", "a"));

    // A freshly made equal listener removes one registration; an unknown one removes nothing.
    provider.RemoveOnActiveScreenChangeListener(NavigationListener<Screen>(&watcher, &Watcher::Handle));
    // Never registered so far, so the removal that follows leaves the single remaining watcher in
    // place.
    NavigationListener<Screen> lambda([&seen](const NavigationEvent<Screen>&) { seen.push_back("lambda"); });
    provider.RemoveOnActiveScreenChangeListener(lambda);
    provider.AddOnActiveScreenChangeListener(lambda);
    // The same source text still makes a separate listener with its own id, so this removes
    // nothing and the list stays watcher, lambda.
    provider.RemoveOnActiveScreenChangeListener(
        NavigationListener<Screen>([&seen](const NavigationEvent<Screen>&) { seen.push_back("lambda"); }));
    seen.clear();
    provider.HandleActiveScreenChange(nullptr);
    EXPECT_THAT(seen, ElementsAre("none", "lambda"));

    // A copy carries the id of its original, so it can remove it; of the two entries only the
    // watcher is left.
    NavigationListener<Screen> copy = lambda;
    provider.RemoveOnActiveScreenChangeListener(copy);
    EXPECT_EQ(provider.ListenerCount(), 1u);
}

// The throwing listener is registered first, so an empty vector proves that the second one was
// never reached.
TEST(NavigationEventsProviderTest, AFailingListenerStopsTheNotification) {
    std::vector<std::string> seen;
    NavigationEventsProvider<Screen> provider;
    provider.AddOnActiveScreenChangeListener(NavigationListener<Screen>(
        [](const NavigationEvent<Screen>&) { throw std::runtime_error("listener"); }));
    provider.AddOnActiveScreenChangeListener(
        NavigationListener<Screen>([&seen](const NavigationEvent<Screen>&) { seen.push_back("after"); }));
    EXPECT_THROW(provider.HandleActiveScreenChange(nullptr), std::runtime_error);
    EXPECT_TRUE(seen.empty());
}

}  // namespace
}  // namespace game::Navigation::Utils::Events
