// The cart and trash-container interactions, run through the real interaction service over the real cat,
// with their arguments as the places make them (the props' events stand in for the cart and container).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/Player/CatInteractionService/Arguments/CartInteractionArguments.h"
#include "game/Player/CatInteractionService/Arguments/TrashContainerInteractionArguments.h"
#include "game/Player/CatInteractionService/Interactions/CartInteraction.h"
#include "game/Player/CatInteractionService/Interactions/Interactions_test.h"
#include "game/Player/CatInteractionService/Interactions/TrashContainerInteraction.h"
#include "game/World/GameLocations/LocationSwitchData.h"

namespace game::CatInteractionService::Interactions {
namespace {

using namespace Testing;
using engine::Vector3;

// Common ground for both interactions: the callbacks handed over as arguments write their names
// into one list, so a test can check which ran and in what order.
class StreetInteractionsTest : public InteractionsTest {
protected:
    StreetInteractionsTest() { scene.Seconds(1.0f); }  // the freshly spawned cat settles

    // Raises the loading event by hand; its handlers have run by the time this returns, which lets
    // CartSwitchTest check the flow on the next line.
    void SwitchLocation() {
        scene.location->LoadingStarted.Raise(GameLocations::LocationSwitchData{
            GameLocations::LocationType::STREET, GameLocations::LocationType::BATHROOM});
    }
    float Mood() { return needs->Mood->Level().Value(); }

    // Callback names in the order they ran; tests compare the whole list or just its last entry.
    std::vector<std::string> calls;
};

// --- cart ---

class CartInteractionTest : public StreetInteractionsTest {
protected:
    // The seat and floor are children of the cart, so moving the cart moves both. With the cart at
    // x = 2 the seat is at (2, 1, 0) and the floor at (2, 0.3, 0), while the cat starts apart from
    // them at x = -1.
    CartInteractionTest() {
        cart.GetTransform().SetPosition({2.0f, 0.0f, 0.0f});
        seat.GetTransform().SetParent(&cart.GetTransform(), false);
        seat.GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
        floor.GetTransform().SetParent(&cart.GetTransform(), false);
        floor.GetTransform().SetLocalPosition({0.0f, 0.3f, 0.0f});
        catTransform().SetPosition({-1.0f, 0.0f, 0.0f});
        start = catTransform().Position();
    }
    // Starts a ride whose callbacks all report to this fixture. The one that returns `changes`
    // also counts its calls, and `cartFall` is the event a test raises to tip the cart. The
    // callbacks capture the fixture, so a ride must not outlive it.
    engine::Task<> Ride() {
        return Run<CartInteraction>({std::make_shared<Arguments::CartInteractionArguments>(
            engine::Ref<engine::Transform>(&seat.GetTransform()),
            engine::Ref<engine::Transform>(&floor.GetTransform()), [this] { calls.push_back("throw"); },
            [this] { calls.push_back("start"); }, [this] { calls.push_back("finish"); },
            [this] {
                ++asked;
                return changes;
            },
            cartFall, [this] { calls.push_back("tilt"); })});
    }

    engine::GameObject& cart = engine::GameObject::Create("Cart");
    engine::GameObject& seat = engine::GameObject::Create("CatInside");
    engine::GameObject& floor = engine::GameObject::Create("CartFloor");
    engine::Event<int> cartFall;
    Vector3 start;
    // The answer given when the ride asks whether it changes the needs; it is read at that moment,
    // so set it before the ride ends.
    bool changes = true;
    int asked = 0;
};

// The cat sits at local zero under the seat, so moving the cart to x = 5 takes the cat to x = 5
// with no animation step between. The question about the needs belongs to the end of a ride, hence
// no call to it even after five seconds.
TEST_F(CartInteractionTest, TheCatRidesSeatedInTheCartAndMovesWithIt) {
    engine::Task<> flow = Ride();
    scene.Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"throw", "start"}));
    EXPECT_EQ(catTransform().Parent(), &seat.GetTransform());
    EXPECT_EQ(catTransform().LocalPosition(), Vector3::zero);
    EXPECT_EQ(animations->Played.back(), CatAnimation::CART);
    cart.GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
    EXPECT_NEAR(catTransform().Position().x, 5.0f, 1e-5f);
    scene.Seconds(5.0f);
    EXPECT_FALSE(flow.IsCompleted()) << "a ride ends only with a tip or a cancel";
    EXPECT_EQ(asked, 0);
    // Nothing else would end this ride, and its callbacks point into the fixture.
    service->CancelInteraction();
}

// The parameter is the direction raised with the fall: the sign of the cat's flight along x.
class CartTipTest : public CartInteractionTest, public ::testing::WithParamInterface<int> {};

// Follows one tip through its stages: CART_FALL at once, CART_FALL_END by 0.3 s, on the ground by
// 0.55 s, walking by 2.15 s and finished by 3.75 s. From the seat at (2, 1, 0), direction 1 lands
// the cat at x = 5 and direction -1 at x = -1.
TEST_P(CartTipTest, ATipFlingsTheCatAlongAnArcToTheGroundAndTheRideFinishesByItself) {
    const int direction = GetParam();
    engine::Task<> flow = Ride();
    scene.Frame();
    // Taken before the tip, because the three units of flight are measured from the seat and not
    // from the cart or the ground.
    const Vector3 inCart = catTransform().Position();
    cartFall.Raise(direction);
    EXPECT_EQ(calls.back(), "tilt");
    EXPECT_EQ(animations->Played.back(), CatAnimation::CART_FALL);
    scene.Seconds(0.3f);
    EXPECT_EQ(animations->Played.back(), CatAnimation::CART_FALL_END);
    scene.Seconds(0.25f);
    EXPECT_NEAR(catTransform().Position().x, inCart.x + 3.0f * static_cast<float>(direction), 1e-3f);
    EXPECT_NEAR(catTransform().Position().y, 0.0f, 1e-3f);
    EXPECT_NEAR(catTransform().Position().z, inCart.z, 1e-3f);
    // The cat has landed but stays down for a while; the walk must not start on landing.
    EXPECT_EQ(animations->Count(CatAnimation::WALK), 0);
    scene.Seconds(1.6f);  // 2.05 s after the tip: the walk back
    EXPECT_EQ(animations->Played.back(), CatAnimation::WALK);
    EXPECT_EQ(catTransform().Parent(), nullptr);
    scene.Seconds(1.6f);
    EXPECT_TRUE(flow.IsCompletedSuccessfully());
    // The walk back ends at the cart floor's x combined with the z the cat had before the ride, so
    // the cat does not return to its old x of -1.
    EXPECT_NEAR(catTransform().Position().x, floor.GetTransform().Position().x, 1e-3f);
    EXPECT_NEAR(catTransform().Position().z, start.z, 1e-3f);
    EXPECT_EQ(calls.back(), "finish");
    EXPECT_EQ(asked, 1);
}

INSTANTIATE_TEST_SUITE_P(BothWays, CartTipTest, ::testing::Values(1, -1));

// Each tip flings the cat from where it is: the first takes it from x = 2 to 5, the second from 5
// to 8. The end is timed from the first tip alone, so the walk is already playing at 2.15 s, only
// 1.15 s after the second.
TEST_F(CartInteractionTest, ASecondTipDuringAFallStartsANewFallButTheFirstStillEndsTheRide) {
    engine::Task<> flow = Ride();
    scene.Frame();
    cartFall.Raise(1);
    scene.Seconds(1.0f);
    const Vector3 landed = catTransform().Position();
    cartFall.Raise(1);
    scene.Seconds(0.55f);
    EXPECT_NEAR(catTransform().Position().x, landed.x + 3.0f, 1e-3f) << "a new arc from where it lay";
    EXPECT_EQ(animations->Count(CatAnimation::CART_FALL), 2);
    scene.Seconds(0.6f);  // 2.15 s after the first tip
    EXPECT_EQ(animations->Played.back(), CatAnimation::WALK);
    scene.Seconds(2.0f);
    EXPECT_TRUE(flow.IsCompleted());
}

// One ride's mood before and after, with the answer the ride gets to its question; the name labels
// failures and becomes the test's suffix.
struct MoodCase {
    const char* name;
    bool changes;
    float before;
    float after;
};

class CartMoodTest : public CartInteractionTest, public ::testing::WithParamInterface<MoodCase> {};

TEST_P(CartMoodTest, TheRideAsksOnceWhetherItChangesTheNeeds) {
    const MoodCase& c = GetParam();
    changes = c.changes;
    needs->Mood->SetLevel(c.before);
    engine::Task<> flow = Ride();
    scene.Frame();
    cartFall.Raise(1);
    // Long enough for the whole tipped ride, fall, rest and walk, which CartTipTest sees finished
    // within 3.75 s.
    scene.Seconds(4.0f);
    EXPECT_TRUE(flow.IsCompleted()) << c.name;
    EXPECT_EQ(asked, 1) << c.name;
    EXPECT_NEAR(Mood(), c.after, 1e-5f) << c.name;
}

// A yes adds 0.1, so 0.5 becomes 0.6; a no leaves 0.5 alone; 0.95 would reach 1.05 and is held at
// 1. The last argument builds test names from the case names, which therefore must be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Rides, CartMoodTest,
                         ::testing::Values(MoodCase{"Moved", true, 0.5f, 0.6f},
                                           MoodCase{"Still", false, 0.5f, 0.5f},
                                           MoodCase{"Clamped", true, 0.95f, 1.0f}),
                         [](const auto& info) { return info.param.name; });

// Cancelling completes the flow at once, with the finish callback run and the question asked just
// as after a tip, yet the walk goes on afterwards by itself. The checks before the next time step
// therefore see a completed flow and a cat that is only starting to walk.
TEST_F(CartInteractionTest, ACancelledRideWalksBackFromBehindTheCartFloorByItself) {
    engine::Task<> flow = Ride();
    scene.Seconds(0.5f);
    service->CancelInteraction();
    EXPECT_TRUE(flow.IsCompleted());
    EXPECT_EQ(calls.back(), "finish");
    EXPECT_EQ(asked, 1);
    EXPECT_NEAR(Mood(), 0.6f, 1e-5f);
    EXPECT_EQ(catTransform().Parent(), nullptr);
    const Vector3 behind = floor.GetTransform().Position() + Vector3::back;
    EXPECT_NEAR(catTransform().Position().z, behind.z, 1e-3f);
    EXPECT_EQ(animations->Played.back(), CatAnimation::WALK);
    scene.Seconds(1.1f);
    EXPECT_NEAR(catTransform().Position().x, floor.GetTransform().Position().x, 1e-3f);
    EXPECT_EQ(animations->Played.back(), CatAnimation::FORCE_IDLE);
    // Raised after the end to show that the ride has let go of the event: a handler left behind
    // would play CART_FALL.
    cartFall.Raise(1);
    EXPECT_EQ(animations->Count(CatAnimation::CART_FALL), 0) << "the cart's fall no longer reaches the ride";
}

// A location switch ends the walk of a cancelled ride: whether the switch itself cancels the ride (as the
// location listener does) or comes while the walk runs.
class CartSwitchTest : public CartInteractionTest, public ::testing::WithParamInterface<bool> {};

// With true, the switch itself causes the cancel; with false, the cancel comes first and the walk
// has run for 0.3 s when the switch arrives. Both must leave the cat where the new location puts
// it.
TEST_P(CartSwitchTest, ALocationSwitchEndsTheWalkOfACancelledRide) {
    const bool switchCancels = GetParam();
    engine::EventHandle listener;
    if (switchCancels) {
        // The cancel happens inside the raise, so the walk would begin while this same
        // LoadingStarted is still being delivered.
        listener = scene.location->LoadingStarted.Add([this](const GameLocations::LocationSwitchData&) {
            service->CancelInteraction();
            catTransform().SetPosition({0.0f, 0.0f, 0.0f});  // the listener puts the cat on the path
        });
    }
    engine::Task<> flow = Ride();
    scene.Seconds(0.5f);
    if (!switchCancels) {
        service->CancelInteraction();
        scene.Seconds(0.3f);
    }
    SwitchLocation();
    EXPECT_TRUE(flow.IsCompleted());
    // A walk that reaches the cart ends in FORCE_IDLE, and others may have played already, so only
    // a rise above this count would show that the walk went on.
    const int idles = animations->Count(CatAnimation::FORCE_IDLE);
    catTransform().SetPosition({-6.0f, 0.0f, 0.0f});  // the new location places the cat
    scene.Frame();
    EXPECT_NEAR(catTransform().Position().x, -6.0f, 0.1f) << "no walk toward the old cart";
    // Longer than the 1.1 s within which an undisturbed walk after a cancel reaches its end.
    scene.Seconds(1.5f);
    EXPECT_EQ(animations->Count(CatAnimation::FORCE_IDLE), idles) << "the walk never ended at the cart";
    scene.location->LoadingStarted.Remove(listener);
}

INSTANTIATE_TEST_SUITE_P(Switches, CartSwitchTest, ::testing::Values(true, false));

// --- trash container ---

class TrashContainerInteractionTest : public StreetInteractionsTest {
protected:
    // The two points differ only in height, 0.8 against 1.4, so a position check tells whether the
    // cat is hidden or at the animation point.
    TrashContainerInteractionTest() {
        inside.GetTransform().SetPosition({3.0f, 0.8f, 0.5f});
        animation.GetTransform().SetPosition({3.0f, 1.4f, 0.5f});
        catTransform().SetPosition({0.0f, 0.0f, 0.0f});
        start = catTransform().Position();
    }
    // Starts a hide with `clicked` as the source of taps; each callback records its own name, so
    // the list shows how far the closing has got.
    engine::Task<> Hide() {
        return Run<TrashContainerInteraction>(
            {std::make_shared<Arguments::TrashContainerInteractionArguments>(
                clicked, engine::Ref<engine::Transform>(&inside.GetTransform()),
                engine::Ref<engine::Transform>(&animation.GetTransform()),
                [this] { calls.push_back("open"); }, [this] { calls.push_back("finish"); },
                [this] { calls.push_back("first close"); }, [this] { calls.push_back("full close"); })});
    }
    Vector3 Position() { return catTransform().Position(); }

    engine::GameObject& inside = engine::GameObject::Create("Inside");
    engine::GameObject& animation = engine::GameObject::Create("AnimationPoint");
    engine::Event<> clicked;
    Vector3 start;
};

// Raises four taps before the end, of which two count: the one in the hop-in finds no handler and
// the one during the first close is dropped. The remaining two give the first close and the full
// close.
TEST_F(TrashContainerInteractionTest,
       TheCatHopsInATapDuringTheFirstCloseIsDroppedAndTheThirdTapClosesItFully) {
    engine::Task<> flow = Hide();
    scene.Frame();
    EXPECT_EQ(calls, std::vector<std::string>{"open"});
    clicked.Raise();  // during the hop-in: no handler yet
    scene.Seconds(0.8f);
    EXPECT_EQ(Position(), inside.GetTransform().Position());
    EXPECT_NEAR(catTransform().LocalScale().x, 0.85f, 1e-3f);

    // The cat is inside now, so this tap is taken: within the call it runs the callback, moves the
    // cat to the animation point and starts the animation.
    clicked.Raise();
    EXPECT_EQ(calls.back(), "first close");
    EXPECT_EQ(Position(), animation.GetTransform().Position());
    EXPECT_EQ(animations->Played.back(), CatAnimation::TRASH_CONTAINER_INTERACTION);
    scene.Seconds(0.3f);
    clicked.Raise();  // dropped, not queued
    scene.Seconds(0.6f);
    EXPECT_EQ(Position(), inside.GetTransform().Position());
    EXPECT_EQ(animations->Played.back(), CatAnimation::FORCE_IDLE);
    // Checked once the first close is over, since a tap that had been kept would have triggered
    // the full close by now.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "full close"), 0);

    clicked.Raise();
    EXPECT_EQ(calls.back(), "full close");
    scene.Seconds(0.3f);
    // The full close squeezes the cat on its way: y scale is 0.5 after 0.3 s and back to 1 by 1.1
    // s, when the end animation plays.
    EXPECT_NEAR(catTransform().LocalScale().y, 0.5f, 1e-3f);
    scene.Seconds(0.8f);
    EXPECT_EQ(catTransform().LocalScale(), Vector3::one);
    EXPECT_EQ(Position(), animation.GetTransform().Position());
    EXPECT_EQ(animations->Played.back(), CatAnimation::TRASH_CONTAINER_INTERACTION_END);
    // The Washing level is still untouched while the end animation plays; it drops to 0 only
    // afterwards, together with the finish callback and the walk back.
    EXPECT_NEAR(needs->Washing->Level().Value(), 0.7f, 1e-5f);
    scene.Seconds(1.0f);
    EXPECT_FLOAT_EQ(needs->Washing->Level().Value(), 0.0f);
    EXPECT_EQ(calls.back(), "finish");
    EXPECT_EQ(animations->Played.back(), CatAnimation::WALK);
    scene.Seconds(1.6f);
    EXPECT_TRUE(flow.IsCompletedSuccessfully());
    EXPECT_NEAR((Position() - start).Magnitude(), 0.0f, 1e-3f);
    // A tap after the end must reach nobody, so the count of first closes stays at 1.
    clicked.Raise();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "first close"), 1);
}

// A cancel 0.3 s into the hop-in is held until the hop is done, so the flow is open at 0.3 s and
// complete by 0.8 s. The cat then gets its full scale back but stays at the inside point.
TEST_F(TrashContainerInteractionTest, ACancelDuringTheHopInTakesEffectOnceTheCatIsInside) {
    engine::Task<> flow = Hide();
    scene.Seconds(0.3f);
    service->CancelInteraction();
    EXPECT_FALSE(flow.IsCompleted()) << "the hop-in does not watch the cancel";
    scene.Seconds(0.5f);
    EXPECT_TRUE(flow.IsCompleted());
    EXPECT_EQ(calls, (std::vector<std::string>{"open", "finish"}));
    EXPECT_EQ(catTransform().LocalScale(), Vector3::one);
    EXPECT_EQ(Position(), inside.GetTransform().Position()) << "no walk back";
    clicked.Raise();
    EXPECT_EQ(calls.size(), 2u) << "the tap handler was removed again";
}

// Unlike the hop-in, the first close obeys a cancel at once: the flow is complete with no further
// frame, and the cat keeps the animation point instead of returning inside.
TEST_F(TrashContainerInteractionTest, ACancelDuringTheFirstCloseLeavesTheCatAtTheAnimationPoint) {
    engine::Task<> flow = Hide();
    scene.Seconds(0.8f);
    clicked.Raise();
    scene.Seconds(0.3f);
    service->CancelInteraction();
    EXPECT_TRUE(flow.IsCompleted());
    EXPECT_EQ(Position(), animation.GetTransform().Position()) << "reset where it was";
    EXPECT_EQ(catTransform().LocalScale(), Vector3::one);
    EXPECT_EQ(calls.back(), "finish");
    scene.Seconds(1.0f);
    EXPECT_EQ(animations->Played.back(), CatAnimation::FORCE_IDLE) << "the first close's end never came";
    // A cancelled hide costs nothing: Washing keeps the 0.7 that a full run brings down to 0.
    EXPECT_FLOAT_EQ(needs->Washing->Level().Value(), 0.7f);
}

}  // namespace
}  // namespace game::CatInteractionService::Interactions
