/*
 * Checks the cart's ride and its basket frame by frame against exact speeds and times.
 * FakeCartPlace plays the part of the code that runs a ride, calling the cart in the order it
 * requires, while the fixture supplies a street with limits at -8 and 8 and builds items from
 * JSON. Ride tests set a position or velocity and step single frames, because damping and pushes
 * count per frame. Basket tests step seconds to land just before or after the 0.5 s flight and the
 * 3 s throw window.
 */
#include "game/Locations/Street/Props/Cart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/Hud/UI/UiTesting_test.h"
#include "game/Locations/Street/Props/Bottle.h"
#include "game/Locations/Street/Props/Testing_test.h"
#include "game/World/InteractableObjectsBase/StatableObject.h"

namespace game::Locations::Street::Props {
namespace {

using engine::Vector3;
using InteractableObjectsBase::StatableObject;

// The cart place as it drives a ride: the entry's resets, the interaction's start with its throw and its
// fall handler, the arrows held and released, the fall animation right after CartFall, and the finish
// that reads ShouldChangeProperty and removes the handler.
class FakeCartPlace {
public:
    explicit FakeCartPlace(Cart& cart) : _cart(cart) {}

    // The old flags are cleared before anything else, since a cart still marked as falling would
    // refuse pushes. The load is thrown out before the cat gets in.
    void Enter() {
        _cart.SetShouldChangeProperty(false);
        _cart.SetIsFalling(false);
        _cart.ThrowObjectsIfNeeded();
        _cart.SetIsCatInside(true);
        // The handler captures this place, so Finish() has to remove it before the place goes out
        // of scope.
        _fall = _cart.CartFall().Add([this](int side) {
            falls.push_back(side);
            _cart.CartFallAnimation();
        });
    }
    // One frame with an arrow held (+1 right, -1 left).
    void Hold(int direction) { _cart.AddMoveForce(direction); }
    void Release() { _cart.StopFartParticles(); }
    // The mood reward's question.
    bool Finish() {
        // Tells whether a push was accepted since Enter(), which is what earns the reward.
        const bool acted = _cart.ShouldChangeProperty();
        _cart.CartFall().Remove(_fall);
        _cart.SetIsCatInside(false);
        return acted;
    }

    std::vector<int> falls;

private:
    Cart& _cart;
    engine::EventHandle _fall;
};

class CartTest : public ::testing::Test {
protected:
    // The frame lets Start() read the limits; until then the cart does not move.
    explicit CartTest(float left = -8, float right = 8) : street(left, right) {
        cart = &street.SpawnComponent<Cart>("PF_ShoppingCart", {0, 0, -1.1f});
        street.Frame();
    }

    // A carried box allowed in the cart (or not).
    StatableObject& Item(const Vector3& at, bool canPutInCart = true, bool withBody = true) {
        // Builds a small box whose collectable carries the wanted permission. Without a body the
        // Rigidbody entry is left out of the JSON, which gives Interact() nothing to fly.
        const std::string json =
            R"({"name": "Item", "layer": "Dragable", "scale": {"x": 0.2, "y": 0.2, "z": 0.2}, "components": [)"
            R"({"type": "BoxCollider"},)" +
            std::string(withBody ? R"({"type": "Rigidbody", "fields": {"_mass": 0.5}},)" : "") +
            R"({"type": "Crate", "fields": {"_objectType": "Cardboard"}}, {"type": "Collectable", "fields": )"
            R"({"_objectType": "Cardboard", "_interactableObjectType": "Statable", "_canPutInCart": )" +
            (canPutInCart ? "true" : "false") + "}}]}";
        // The fixture holds on to each template so that it lives as long as the items made from
        // it.
        templates.push_back(UI::Testing::TemplateFromJson("Item", json));
        engine::InstantiateParams params;
        params.position = at;
        params.beforeAwake = [this](engine::GameObject& root) { street.street->InjectInstance(root); };
        return *engine::Instantiate(templates.back()->Root(), params).GetComponent<StatableObject>();
    }
    engine::Rigidbody& Body(StatableObject& item) { return *item.GetComponent<engine::Rigidbody>(); }
    Vector3 FlyPoint() { return cart->GetTransform().Find("FlyPoint")->Position(); }
    engine::ParticleSystem& Particles(const char* name) {
        return *cart->GetTransform().Find(name)->GetGameObject().GetComponent<engine::ParticleSystem>();
    }
    // Puts an item in the basket through the fly-in.
    StatableObject& Loaded(float x = 0) {
        // Waits 0.55 s, just past the 0.5 s flight. No flight or throw may be under way when this
        // is called, or Interact() ignores the item and it is never loaded.
        StatableObject& item = Item(cart->GetTransform().Position() + Vector3(x, 1.5f, 0));
        street.Frame();
        cart->Interact(item);
        street.Seconds(0.55f);
        return item;
    }
    float X() { return cart->GetTransform().Position().x; }

    Testing::StreetProps street;
    Cart* cart = nullptr;
    std::vector<std::shared_ptr<engine::Template>> templates;
};

TEST_F(CartTest, AHeldArrowGainsAQuarterHundredthPerFrameUpToTheLimitAndReleasedItLosesAsMuch) {
    FakeCartPlace place(*cart);
    place.Enter();
    // Starting at -7 leaves room for the whole run at 1/60 s a frame: 5.2 units to reach full
    // speed, 2.56 at full speed and 5.04 rolling out end near 5.8, short of the limit at 8.
    cart->GetTransform().SetPosition({-7, 0, -1.1f});
    struct Step {
        int frame;
        float speed;
    };
    // Held for 80 frames: 0.0025 a frame, capped at 0.16 from the 64th.
    const std::vector<Step> held = {{1, 0.0025f}, {2, 0.005f}, {10, 0.025f},
                                    {40, 0.1f},   {64, 0.16f}, {80, 0.16f}};
    std::size_t next = 0;
    for (int frame = 1; frame <= 80; ++frame) {
        // The push comes before the frame that uses it, so frame 1 already shows 0.005 - 0.0025 =
        // 0.0025.
        place.Hold(+1);
        street.Frame();
        if (next < held.size() && held[next].frame == frame) {
            EXPECT_NEAR(cart->Velocity().x, held[next].speed, 1e-5f) << "held, frame " << frame;
            ++next;
        }
    }
    EXPECT_TRUE(Particles("Fart").IsPlaying());
    EXPECT_TRUE(Particles("Wind").IsPlaying()) << "faster than 0.06";
    // The animation gets the share of the top speed, 0.16 / 0.16 = 1.
    EXPECT_NEAR(street.animations->cartSpeed, 1.0f, 1e-4f);
    EXPECT_EQ(street.animations->cartDirection, 1.0f);
    place.Release();
    EXPECT_FALSE(Particles("Fart").IsEmitting());
    // From 0.16 each frame takes off 0.0025, so 63 frames leave 0.0025. That is not more than the
    // damping, and frame 64 brings it to exactly zero.
    const std::vector<Step> released = {{1, 0.1575f},  {20, 0.11f}, {40, 0.06f},
                                        {63, 0.0025f}, {64, 0},     {70, 0}};
    next = 0;
    for (int frame = 1; frame <= 70; ++frame) {
        street.Frame();
        if (next < released.size() && released[next].frame == frame) {
            EXPECT_NEAR(cart->Velocity().x, released[next].speed, 1e-5f) << "released, frame " << frame;
            ++next;
        }
    }
    EXPECT_FALSE(Particles("Wind").IsEmitting());
    EXPECT_LT(X(), 8.0f);
    EXPECT_GT(X(), 5.0f);
    EXPECT_GT(cart->GetTransform().Rotation().EulerAngles().y, 45.0f) << "turned toward its travel";
    EXPECT_TRUE(place.Finish());
    EXPECT_TRUE(place.falls.empty());
}

TEST_F(CartTest, ReachingALimitAtExactlyTheTipSpeedStopsThereAndFasterTipsItOnce) {
    struct Case {
        float speed;  // after the frame's damping
        int direction;
        bool tips;
    };
    // Either side of the threshold and both directions are covered. A new place per case starts
    // with an empty list of falls.
    for (const Case& c :
         {Case{0.12f, +1, false}, Case{0.125f, +1, true}, Case{0.125f, -1, true}, Case{0.05f, -1, false}}) {
        SCOPED_TRACE(std::to_string(c.speed) + " toward " + std::to_string(c.direction));
        FakeCartPlace place(*cart);
        place.Enter();
        // From 7.95 even the slowest case, 0.05 a frame, gets to the limit in a single frame.
        cart->GetTransform().SetPosition({c.direction * 7.95f, 0, -1.1f});
        // The update damps before it compares, so the damping is added here to make the compared
        // speed the one in the table.
        cart->SetVelocity({c.direction * (c.speed + Cart::CART_DAMPING), 0, 0});
        street.Frame();
        if (c.tips) {
            EXPECT_EQ(place.falls, std::vector<int>{c.direction});
            EXPECT_TRUE(cart->IsFalling());
            EXPECT_EQ(cart->Velocity(), Vector3::zero);
            // At 0.3 s the part is halfway through its first return, still tilted by about 35
            // degrees.
            street.Seconds(0.3f);
            EXPECT_GT(cart->GetTransform().Find("Body")->LocalRotation().EulerAngles().x, 1.0f) << "tilting";
            // Frozen while tipped: pushes change nothing.
            place.Hold(-c.direction);
            // The push before this points away from the limit, so only the tipped state can be
            // what refuses it.
            street.Frames(5);
            EXPECT_EQ(cart->Velocity(), Vector3::zero);
            EXPECT_EQ(place.falls.size(), 1u);
            // By now about 0.9 s have passed, more than the 0.6 s the animation lasts.
            street.Seconds(0.5f);
            EXPECT_NEAR(cart->GetTransform().Find("Body")->LocalRotation().EulerAngles().x, 0.0f, 0.01f);
        } else {
            EXPECT_TRUE(place.falls.empty());
            EXPECT_FALSE(cart->IsFalling());
            EXPECT_FLOAT_EQ(X(), c.direction * 8.0f) << "held at the limit";
        }
        place.Finish();
        // The frame without the cat clears the velocity, and the next Enter() clears the tipped
        // state, so the cases do not affect each other.
        street.Frame();
    }
}

TEST_F(CartTest, PushesTowardTheLimitItStandsAtOrWithoutTheCatAreIgnored) {
    FakeCartPlace place(*cart);
    // No cat: nothing.
    cart->AddMoveForce(+1);
    // A refused push must leave no acceleration behind, which would only show once a frame has
    // run.
    street.Frame();
    EXPECT_FALSE(cart->ShouldChangeProperty());
    EXPECT_EQ(cart->Velocity(), Vector3::zero);

    place.Enter();
    // Exactly at the limit counts as being there, as the comparison includes equality.
    cart->GetTransform().SetPosition({8, 0, -1.1f});
    place.Hold(+1);
    street.Frame();
    EXPECT_FALSE(cart->ShouldChangeProperty()) << "already at the right limit";
    EXPECT_EQ(cart->Velocity(), Vector3::zero);
    EXPECT_FALSE(place.Finish()) << "no mood reward without a push";

    // The cart still stands at the right limit, so this shows that a refusal depends on the
    // direction and not on the place alone.
    place.Enter();
    place.Hold(-1);
    street.Frame();
    EXPECT_TRUE(cart->ShouldChangeProperty()) << "away from it";
    EXPECT_LT(cart->Velocity().x, 0.0f);
    EXPECT_EQ(street.animations->cartDirection, 0.0f);
    EXPECT_TRUE(place.Finish());
    // Leaving only sets a flag; the velocity is cleared by the update in this frame.
    street.Frame();
    EXPECT_EQ(cart->Velocity(), Vector3::zero) << "the ride's end stops it";
}

TEST_F(CartTest, ItPushesWhatItHitsOnlyWhileRiding) {
    // The box may not go in the cart, so it is purely an obstacle here, and 30 frames let it come
    // to rest in the path.
    StatableObject& box = Item({1.2f, 0.1f, -1.1f}, false);
    street.Frames(30);
    FakeCartPlace place(*cart);
    place.Enter();
    // Starting at 0.1 and gaining 0.0025 a frame, the cart covers about 2.5 units in 20 frames,
    // enough to meet the box at 1.2.
    cart->SetVelocity({0.1f, 0, 0});
    float fastest = 0;
    for (int frame = 0; frame < 20; ++frame) {
        place.Hold(+1);
        street.Frame();
        // The highest speed is kept because the box may slow down again before the loop ends.
        fastest = std::max(fastest, Body(box).Velocity().x);
    }
    EXPECT_GT(fastest, 3.0f) << "knocked along by velocity x 60";
    place.Finish();

    // Without the cat the cart is still and a body touching it gets nothing from it.
    StatableObject& other = Item(cart->GetTransform().Position() + Vector3(0.6f, 0.1f, 0), false);
    street.Frames(20);
    EXPECT_LT(std::fabs(Body(other).Velocity().x), 0.5f);
}

TEST_F(CartTest, AnItemFliesInInHalfASecondAndBodilessItemsOrASecondOneDuringTheFlightAreIgnored) {
    StatableObject& refused = Item({2, 0.2f, 0}, false);
    StatableObject& allowed = Item({-2, 0.2f, 0});
    StatableObject& second = Item({-3, 0.2f, 0});
    StatableObject& bodiless = Item({3, 0.2f, 0}, true, false);
    street.Frame();
    EXPECT_FALSE(cart->IsInteractable(refused));
    EXPECT_TRUE(cart->IsInteractable(allowed));

    // Interact() sets the flag before it looks for a body, so this also checks that the flag is
    // given back.
    cart->Interact(bodiless);
    EXPECT_FALSE(cart->FlyingInProgress()) << "no body: nothing flies";

    cart->Interact(allowed);
    EXPECT_TRUE(cart->FlyingInProgress());
    // Half of the flight has passed when the second item is offered. The first must still arrive
    // by 0.55 s, and the second must stay where it was instead of being queued.
    street.Seconds(0.25f);
    cart->Interact(second);
    street.Seconds(0.3f);
    EXPECT_FALSE(cart->FlyingInProgress());
    // The point is compared with the body's position, not the transform's, since FlyIn() places
    // the body itself at the end.
    EXPECT_LT((Body(allowed).Position() - FlyPoint()).Magnitude(), 0.05f);
    EXPECT_LT(Body(allowed).Velocity().Magnitude(), 1.0f) << "what the flight gathered is cleared";
    ASSERT_EQ(cart->ObjectsInsideCart().size(), 1u);
    EXPECT_EQ(cart->ObjectsInsideCart()[0].Get(), &Body(allowed));
    EXPECT_GT((Body(second).Position() - FlyPoint()).Magnitude(), 1.0f) << "ignored during the flight";
}

TEST_F(CartTest, ATapBouncesAnEmptyCartAndThrowsItemsOutToASideThenIgnoresTapsForThreeSeconds) {
    // Empty: the bounce only.
    cart->HandleClick();
    // The flag is up as soon as the call returns, because the coroutine runs to its first wait
    // within it.
    EXPECT_TRUE(cart->ThrowingInProgress());
    // Four steps of 0.12 s make the bounce: 0.2 s falls within the second step, and 0.6 s is past
    // the end at 0.48 s.
    street.Seconds(0.2f);
    EXPECT_NE(cart->GetTransform().LocalScale(), Vector3(1, 1, 1)) << "bouncing";
    street.Seconds(0.4f);
    EXPECT_FALSE(cart->ThrowingInProgress());
    EXPECT_EQ(cart->GetTransform().LocalScale(), Vector3(1, 1, 1));

    // Fixes the random side of the throw so that runs repeat; the check below takes the absolute
    // value and accepts either side.
    engine::Random::InitState(7);
    StatableObject& item = Loaded();
    StatableObject& far = Loaded();
    // Three units is beyond the 1.2 that counts as inside, and being kinematic keeps the body
    // there.
    Body(far).SetPosition(cart->GetTransform().Position() + Vector3(0, 0, 3));
    Body(far).SetIsKinematic(true);
    street.Frame();
    ASSERT_EQ(cart->ObjectsInsideCart().size(), 2u);
    cart->HandleClick();
    // Pruning happens before the first wait, so the shorter list is visible right after the tap.
    EXPECT_EQ(cart->ObjectsInsideCart().size(), 1u) << "the far item left the list, not thrown";
    EXPECT_EQ(Body(far).Velocity(), Vector3::zero);
    street.Frame();
    EXPECT_TRUE(Particles("Poof").IsPlaying());
    // Taken one frame after the impulse, so the bounds of 10 leave room for what gravity and
    // contacts take from the 15 each way.
    const Vector3 v = Body(item).Velocity();
    EXPECT_GT(v.y, 10.0f);
    EXPECT_GT(std::fabs(v.x), 10.0f) << "15 up and 15 to one side";

    // Taps in the window do nothing, nor does a dropped item.
    StatableObject& late = Item({-2, 0.2f, 0});
    // One second is well inside the three-second window; the 2.1 s further down take the total
    // just past it.
    street.Seconds(1);
    cart->HandleClick();
    cart->Interact(late);
    EXPECT_FALSE(cart->FlyingInProgress());
    street.Seconds(2.1f);
    EXPECT_FALSE(cart->ThrowingInProgress());
    EXPECT_TRUE(cart->ObjectsInsideCart().empty()) << "the thrown item is out of the basket";
}

TEST_F(CartTest, AtTheRidesStartItemsAreThrownWithoutTheBounceAndBrokenBottlesLeaveTheLoad) {
    engine::Random::InitState(3);
    StatableObject& item = Loaded();
    Bottle& bottle = street.SpawnComponent<Bottle>("PF_Green_bottle",
                                                   cart->GetTransform().Position() + Vector3(0, 1.5f, 0));
    street.Frame();
    // Works only because Loaded() has already waited for the first flight to end.
    cart->Interact(*bottle.GetComponent<StatableObject>());
    street.Seconds(0.55f);
    ASSERT_EQ(cart->ObjectsInsideCart().size(), 2u);
    FakeCartPlace place(*cart);
    place.Enter();
    street.Frame();
    // The throw at a ride's start must leave the scale alone, while a tap would have begun to
    // squash the cart by now.
    EXPECT_EQ(cart->GetTransform().LocalScale(), Vector3(1, 1, 1)) << "no bounce";
    EXPECT_GT(Body(item).Velocity().y, 5.0f);
    // The bottle falls back in and shatters there: the cart drops it at the window's end.
    bottle.GetComponent<engine::Rigidbody>()->SetPosition(
        cart->GetTransform().Find("InsidePoint")->Position());
    bottle.Crash();
    Body(item).SetPosition(cart->GetTransform().Find("InsidePoint")->Position());
    // Held still at the inside point, the box is within reach when the window closes and has to be
    // kept. The bottle was put at the same point, so being broken is the only thing that can
    // remove it.
    Body(item).SetIsKinematic(true);
    // Passes the end of the 3 s window, where broken bottles are dropped.
    street.Seconds(3.1f);
    ASSERT_EQ(cart->ObjectsInsideCart().size(), 1u) << "an item that fell back in stays";
    EXPECT_EQ(cart->ObjectsInsideCart()[0].Get(), &Body(item));
    place.Finish();
}

TEST_F(CartTest, ACartGoneWithItsLocationOrAnItemDestroyedInFlightIsNeverTouched) {
    StatableObject& item = Item({-2, 0.2f, 0});
    street.Frame();
    cart->Interact(item);
    // The item goes 0.2 s into its flight, and the wait after that runs past the planned arrival.
    // The cart must free itself for the next item and must not list the lost one.
    street.Seconds(0.2f);
    engine::Object::Destroy(item.GetGameObject());
    street.Seconds(0.5f);
    EXPECT_FALSE(cart->FlyingInProgress());
    EXPECT_TRUE(cart->ObjectsInsideCart().empty());

    StatableObject& loaded = Loaded();
    cart->HandleClick();
    // Half a second in, ThrowObjects() is still waiting, so the cart is destroyed with a coroutine
    // suspended.
    street.Seconds(0.5f);
    // A Ref can be asked after the destruction whether its body still exists, which a plain
    // pointer cannot.
    const engine::Ref<engine::Rigidbody> body(&Body(loaded));
    engine::Object::Destroy(cart->GetGameObject());
    engine::Object::Destroy(loaded.GetGameObject());
    street.Seconds(3.5f);  // the throw window ends with the cart: nothing of it is read
    EXPECT_FALSE(body);
    EXPECT_EQ(street.world.log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace game::Locations::Street::Props
