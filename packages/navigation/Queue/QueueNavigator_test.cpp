/*
 * Checks the queue navigator through a shared journal, in which test modals, controllers and an
 * event listener write entries in the order they happen. The tests cover showing and closing in
 * queue order, a close request for a waiting modal, reuse of a pooled modal, and a closing step
 * that ends after the navigator is gone. Most expectations compare the exact journal, so clearing
 * it at the right moment decides which operation is being checked.
 */
#include "packages/navigation/Queue/QueueNavigator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "packages/navigation/NavigationTesting_test.h"

namespace game::Navigation::Testing {
namespace {

using Queue::QueueNavigator;
using Queue::QueueScreen;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Listener = Utils::Events::NavigationListener<QueueScreen>;
using Event = Utils::Events::NavigationEvent<QueueScreen>;

// An event carries a null screen once the queue is empty, which the journal shows as "none".
std::string NameOf(const QueueScreen* screen) {
    return screen ? std::string(screen->GetTypeName()) : "none";
}

class QueueNavigatorTest : public NavigatorFixture<Queue::QueueNavigatorInstaller, QueueNavigator> {
protected:
    // The listener is added to the fixture's navigator here, so its events are journaled from the
    // first Enqueue on. PooledModal is the one template marked for reuse.
    QueueNavigatorTest() {
        AddTemplate(MakeTemplate<FirstModal, FirstModalControllerInstaller>());
        AddTemplate(MakeTemplate<SecondModal>());
        AddTemplate(MakeTemplate<ThirdModal>());
        AddTemplate(MakeTemplate<PooledModal>(true));
        Navigator().EventsProvider().AddOnActiveScreenChangeListener(
            Listener([](const Event& event) { Journal().push_back("event " + NameOf(event.screen)); }));
    }
};

TEST_F(QueueNavigatorTest, OnlyTheFrontModalIsShown) {
    FirstModal& first = Navigator().Enqueue<FirstModal>(
        [](engine::DiContainer& container) { container.BindInstance(ScreenData{"offer"}); });
    // The controller and the decorator's data exist before the modal shows.
    EXPECT_THAT(Journal(), ElementsAre("FirstModal controller: offer", "event FirstModal",
                                       "FirstModal.OnAppear", "FirstModal.OnBecameActive"));
    EXPECT_EQ(Navigator().Current(), &first);
    EXPECT_TRUE(first.GetGameObject().ActiveSelf());
    EXPECT_EQ(first.Navigator(), &Navigator());

    // Made behind it at once (controller and all), but hidden, without an event or a step.
    Journal().clear();
    SecondModal& second = Navigator().Enqueue<SecondModal>();
    ThirdModal& third = Navigator().Enqueue<ThirdModal>();
    EXPECT_THAT(Journal(), IsEmpty());
    EXPECT_FALSE(second.GetGameObject().ActiveSelf());
    EXPECT_FALSE(third.GetGameObject().ActiveSelf());
    // The shown modal counts too: one shown and two waiting make 3.
    EXPECT_EQ(Navigator().QueueSize(), 3u);
    EXPECT_EQ(Navigator().Current(), &first);
    // The newest modal is the last sibling even while it is hidden.
    EXPECT_EQ(third.GetTransform().SiblingIndex(), _root->GetTransform().Children().size() - 1);

    // Closing the front shows the next one only; its closing steps start before the event.
    Navigator().Dequeue();
    EXPECT_THAT(Journal(),
                ElementsAre("FirstModal.OnDisappear", "FirstModal.OnBecameInactive", "event SecondModal",
                            "SecondModal.OnAppear", "SecondModal.OnBecameActive"));
    EXPECT_TRUE(second.GetGameObject().ActiveSelf());
    EXPECT_FALSE(third.GetGameObject().ActiveSelf());
    // FirstModal is not pooled, so its release asks for destruction, which takes effect at the end
    // of a frame.
    EXPECT_TRUE(first.IsDestroyRequested());

    // Closes the second modal, leaving the third alone in front; clearing the journal afterwards
    // isolates the last close.
    Navigator().Dequeue();
    Journal().clear();
    Navigator().Dequeue();
    EXPECT_THAT(Journal(),
                ElementsAre("ThirdModal.OnDisappear", "ThirdModal.OnBecameInactive", "event none"));
    EXPECT_EQ(Navigator().Current(), nullptr);
    // An empty queue throws instead of raising another "none" event.
    EXPECT_THROW(Navigator().Dequeue(), std::logic_error);

    // The controller goes with the modal's container, so its entry needs a frame in which the
    // requested destruction is carried out.
    Frame();
    EXPECT_THAT(Journal(), Contains("FirstModal controller disposed"));
}

TEST_F(QueueNavigatorTest, ACloseRequestForAWaitingModalClosesItWhenItReachesTheFront) {
    Navigator().Enqueue<FirstModal>();
    SecondModal& second = Navigator().Enqueue<SecondModal>();
    ThirdModal& third = Navigator().Enqueue<ThirdModal>();
    // The second modal is not in front yet, so the request stays pending and the queue keeps its
    // three entries.
    engine::Task<void> request = Navigator().CreateCloseRequest(&second);
    EXPECT_FALSE(request.IsCompleted());

    Journal().clear();
    Navigator().Dequeue();
    EXPECT_TRUE(request.IsCompleted());
    // The request's dequeue runs inside the event and shows the modal after it; the one it removed is
    // never shown.
    EXPECT_THAT(Journal(),
                ElementsAre("FirstModal.OnDisappear", "FirstModal.OnBecameInactive", "event SecondModal",
                            "SecondModal.OnDisappear", "SecondModal.OnBecameInactive", "event ThirdModal",
                            "ThirdModal.OnAppear", "ThirdModal.OnBecameActive"));
    // One Dequeue call removed two modals, 3 - 2 = 1. The outer call then finds the third modal in
    // front instead of the second and does not show it again, hence the single ThirdModal.OnAppear
    // above.
    EXPECT_EQ(Navigator().Current(), &third);
    EXPECT_EQ(Navigator().QueueSize(), 1u);
    EXPECT_FALSE(second.GetGameObject().ActiveSelf());
}

TEST_F(QueueNavigatorTest, APooledModalWaitsHiddenBehindTheShownOne) {
    // The first use makes the instance and closing it hands it back to the pool, so the later
    // Enqueue can receive the same object.
    PooledModal& pooled = Navigator().Enqueue<PooledModal>();
    Navigator().Dequeue();
    EXPECT_FALSE(pooled.GetGameObject().ActiveSelf());
    Navigator().Enqueue<FirstModal>();
    // The pool activates it when handing it out; the queue hides it again.
    EXPECT_EQ(&Navigator().Enqueue<PooledModal>(), &pooled);
    EXPECT_FALSE(pooled.GetGameObject().ActiveSelf());
    // Closing the first modal brings the pooled one to the front, which activates it again.
    Navigator().Dequeue();
    EXPECT_TRUE(pooled.GetGameObject().ActiveSelf());
    EXPECT_EQ(Navigator().Current(), &pooled);
}

}  // namespace
}  // namespace game::Navigation::Testing

namespace game::Navigation::Testing {
namespace {

TEST_F(QueueNavigatorTest, AModalThatFinishesClosingAfterItsNavigatorIsGoneLeavesItAlone) {
    // A separate container is used because the test has to destroy it together with its navigator;
    // that navigator has no journaling listener.
    auto project = std::make_shared<engine::DiContainer>();
    project->Install(*_installer);
    std::weak_ptr<QueueNavigator> gone;
    engine::Ref<FirstModal> closing;
    {
        // The strong pointer ends with this block; otherwise it would keep the navigator alive
        // past its container.
        std::shared_ptr<QueueNavigator> navigator = project->Resolve<QueueNavigator>("Test");
        gone = navigator;
        FirstModal& first = navigator->Enqueue<FirstModal>();
        // Set before Dequeue, so the disappear step stays unfinished until RunHeld.
        first.holdSteps = true;  // a closing animation
        closing = &first;
        navigator->Dequeue();
    }
    project->Dispose();
    project.reset();
    ASSERT_TRUE(gone.expired()) << "the navigator went with its container";
    // The modal outlives the container, so its held step can still be finished.
    ASSERT_TRUE(closing);
    Journal().clear();
    // The callback finds its weak pointer expired and does not start OnBecameInactive.
    closing->RunHeld();  // the disappear step ends
    EXPECT_TRUE(Journal().empty()) << "no further step through the gone navigator";
}

}  // namespace
}  // namespace game::Navigation::Testing
