/*
 * Checks when a bottle breaks and what the break does to it and its shards. The first two tests
 * drive the rules directly: they raise connector events, switch weapon mode and hand the bottle
 * made-up contacts through Hit. The third lets the physics produce the contact by dropping the
 * bottle, then follows the shards frame by frame until they are removed. The fixture's street
 * supplies the connector, the weapon service and the frame stepping.
 */
#include "game/Locations/Street/Props/Bottle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/Locations/Street/Props/BottlePart.h"
#include "game/Locations/Street/Props/Cart.h"
#include "game/Locations/Street/Props/Testing_test.h"
#include "game/World/Weapons/Projectiles/SlingshotProjectile.h"

namespace game::Locations::Street::Props {
namespace {

using engine::Vector3;

// How the bottle is let go before the hit: None skips the pick-up altogether, and DragThenPick
// ends with the bottle held again.
enum class Release { None, Drag, Tap, DragThenPick };
enum class Toucher { Body, Stone, Cart };

class BottleTest : public ::testing::Test {
protected:
    // Where the touching bodies stand: they reach the bottle only through the contacts handed to it.
    static constexpr Vector3 FAR_AWAY{0, 10, 30};

    Bottle& NewBottle(const Vector3& at = {0, 0.3f, 0}) {
        Bottle& bottle = street.SpawnComponent<Bottle>("PF_Green_bottle", at);
        // The extra frame lets the new bottle finish its start-up, including the weapon-mode
        // subscription, before a test acts on it.
        street.Frame();
        return bottle;
    }
    engine::Rigidbody& Body(Bottle& bottle) { return *bottle.GetComponent<engine::Rigidbody>(); }
    engine::GameObject& Other(Toucher kind) {
        switch (kind) {
            case Toucher::Stone: {
                engine::GameObject& stone = engine::GameObject::Create("Stone");
                stone.GetTransform().SetPosition(FAR_AWAY);
                stone.AddComponent<engine::BoxCollider>();
                // Kinematic, so it stays at FAR_AWAY instead of falling while frames run.
                stone.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
                stone.AddComponent<Weapons::Projectiles::SlingshotProjectile>();
                return stone;
            }
            case Toucher::Cart:
                return street.Spawn("PF_ShoppingCart", FAR_AWAY);
            case Toucher::Body:
            default: {
                engine::GameObject& box = engine::GameObject::Create("Box");
                box.GetTransform().SetPosition(FAR_AWAY);
                box.AddComponent<engine::BoxCollider>();
                box.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
                return box;
            }
        }
    }
    // A contact as the physics step reports it to the bottle's listeners.
    static void Hit(Bottle& bottle, engine::GameObject& other, float speed) {
        // The relative velocity passed below is (0, -speed, 0), so its magnitude, which the bottle
        // compares with the threshold, equals speed.
        engine::Collider* collider = other.GetComponentInChildren<engine::Collider>();
        bottle.OnCollisionEnter(engine::Collision(collider, other.GetComponent<engine::Rigidbody>(), {},
                                                  Vector3(0, -speed, 0), Vector3::zero));
    }
    // Finds shards only while they are children of the bottle, so call it before the break: Crash
    // moves them to the bottle's parent.
    std::vector<BottlePart*> Shards(Bottle& bottle) {
        std::vector<BottlePart*> parts;
        for (BottlePart* part : bottle.GetGameObject().GetComponentsInChildren<BottlePart>(true)) {
            parts.push_back(part);
        }
        return parts;
    }

    Testing::StreetProps street;
};

TEST_F(BottleTest, ItShattersFromAStoneAlwaysAndFromFastContactsOnlyWhileWeaponModeIsOnOrAfterADrag) {
    struct Case {
        bool weaponMode;
        Release release;
        Toucher toucher;
        float speed;
        bool shatters;
    };
    // With weapon mode on, a body at 8 breaks the bottle while one at 5 does not, as the threshold
    // must be exceeded. The stone breaks it at 1 with nothing armed, and the cart leaves it whole
    // at 8 even when it is breakable. In the last row the second pick-up outweighs weapon mode
    // being on.
    const std::vector<Case> cases = {
        {false, Release::None, Toucher::Body, 8, false},
        {false, Release::None, Toucher::Stone, 1, true},
        {true, Release::None, Toucher::Body, 8, true},
        {true, Release::None, Toucher::Body, 5, false},
        {true, Release::None, Toucher::Cart, 8, false},
        {false, Release::Drag, Toucher::Body, 8, true},
        {false, Release::Drag, Toucher::Cart, 8, false},
        {false, Release::Tap, Toucher::Body, 8, false},
        {true, Release::DragThenPick, Toucher::Body, 8, false},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE("case " + std::to_string(i));
        // Set before the bottle exists, so the third row passes only if subscribing delivers the
        // current value as well as later changes.
        street.weapons->active.SetValue(c.weaponMode);
        // Bottles from earlier cases remain in the scene; x runs from -4 to 4 in steps of 1 to
        // keep them apart.
        Bottle& bottle = NewBottle({static_cast<float>(i) - 4, 0.3f, 0});
        engine::Rigidbody* body = &Body(bottle);
        if (c.release != Release::None) {
            street.connector->connected.Raise(body);
            EXPECT_TRUE(body->FreezeRotation()) << "held upright";
            EXPECT_FALSE(bottle.Breakable()) << "a picked-up bottle never breaks";
            street.connector->released.Raise(body, c.release == Release::Tap);
            EXPECT_EQ(body->FreezeRotation(), c.release == Release::Tap);
            if (c.release == Release::DragThenPick) {
                street.connector->connected.Raise(body);
            }
        }
        // Another body's pick-up is not the bottle's.
        street.connector->connected.Raise(nullptr);
        engine::GameObject& other = Other(c.toucher);
        Hit(bottle, other, c.speed);
        engine::Object::Destroy(other);
        EXPECT_EQ(bottle.IsShattered(), c.shatters);
        EXPECT_EQ(bottle.Enabled(), !c.shatters) << "a broken bottle has its component off";
        street.weapons->active.SetValue(false);
    }
}

TEST_F(BottleTest, DroppedByADragThenWeaponModeOnAndOffItIsUnbreakableAgain) {
    Bottle& bottle = NewBottle();
    street.connector->connected.Raise(&Body(bottle));
    street.connector->released.Raise(&Body(bottle), false);
    // The drag has already made the bottle breakable; switching the mode on and off writes true
    // and then false over that, so a hit at 8 does nothing.
    street.weapons->active.SetValue(true);
    street.weapons->active.SetValue(false);
    engine::GameObject& box = Other(Toucher::Body);
    Hit(bottle, box, 8);
    EXPECT_FALSE(bottle.IsShattered());
    Hit(bottle, Other(Toucher::Stone), 2);
    EXPECT_TRUE(bottle.IsShattered()) << "except by stones";
}

TEST_F(BottleTest, LetGoHighAfterADragItBreaksOnThePavementAndItsShardsFlyOutAndVanishAfterLanding) {
    // The shards draw their removal delay from engine::Random, so a fixed seed makes the run
    // repeatable.
    engine::Random::InitState(11);
    Bottle& bottle = NewBottle({0, 3, 0});
    street.connector->connected.Raise(&Body(bottle));
    street.connector->released.Raise(&Body(bottle), false);
    const std::vector<BottlePart*> shards = Shards(bottle);
    ASSERT_EQ(shards.size(), 4u);
    // A Ref turns false once its shard is destroyed, which the frame loop at the end relies on;
    // the raw pointers would dangle.
    std::vector<engine::Ref<BottlePart>> refs(shards.begin(), shards.end());
    // A light shard: its impulse of 3 would make it faster than 10.
    shards[1]->Body()->SetMass(0.05f);
    engine::GameObject& full = bottle.GetTransform().Find("Full")->GetGameObject();
    int frame = 0;
    // A fall of 3 takes about 0.8 s under ordinary gravity and ends near 7.7, so 120 frames at 60
    // per second leave ample time.
    while (!bottle.IsShattered() && frame < 120) {
        street.Frame();
        ++frame;
    }
    ASSERT_TRUE(bottle.IsShattered()) << "a fall of 3 lands faster than 5";
    EXPECT_FALSE(full.ActiveSelf()) << "the intact bottle is hidden";
    EXPECT_TRUE(Body(bottle).IsKinematic());
    EXPECT_TRUE(bottle.GetTransform()
                    .Find("Smoke")
                    ->GetGameObject()
                    .GetComponent<engine::ParticleSystem>()
                    ->IsPlaying());
    EXPECT_TRUE(bottle.GetTransform()
                    .Find("Splash")
                    ->GetGameObject()
                    .GetComponent<engine::ParticleSystem>()
                    ->IsPlaying());
    const Vector3 centre = bottle.GetTransform().Position();
    std::vector<Vector3> outward;
    for (BottlePart* shard : shards) {
        outward.push_back((shard->Body()->Position() - centre).Normalized());
    }
    // The first shard is sent away where it never touches anything: it stays.
    shards[0]->Body()->SetPosition({100, 50, 0});
    street.Frame();
    for (std::size_t i = 0; i < shards.size(); ++i) {
        engine::Rigidbody& body = *shards[i]->Body();
        EXPECT_FALSE(body.IsKinematic());
        EXPECT_FLOAT_EQ(body.MaxLinearVelocity(), BottlePart::MAX_SPEED);
        EXPECT_LE(body.Velocity().Magnitude(), BottlePart::MAX_SPEED + 1e-3f);
        // Speed is impulse over mass, then the cap: the shard of mass 0.05 would reach 3 / 0.05 =
        // 60 and is held to 10.
        EXPECT_NEAR(body.Velocity().Magnitude(),
                    std::min(Bottle::SHARD_IMPULSE / body.Mass(), BottlePart::MAX_SPEED), 0.35f)
            << "an impulse of 3, shard " << i;
        // A dot product above 0.7 keeps the flight within about 45 degrees of the recorded
        // direction.
        EXPECT_GT(Vector3::Dot(body.Velocity().Normalized(), outward[i]), 0.7f) << "thrown outward";
    }
    // Frame numbers, with -1 for not seen yet. A shard that lands at frame 30 and is gone at 180
    // lasted 150 / 60 = 2.5 s, within the allowed range.
    std::vector<int> landed(shards.size(), -1);
    std::vector<int> gone(shards.size(), -1);
    for (int f = 0; f < 8 * 60; ++f) {
        street.Frame();
        for (std::size_t i = 0; i < refs.size(); ++i) {
            if (!refs[i]) {
                if (gone[i] < 0) {
                    gone[i] = f;
                }
            } else if (landed[i] < 0 && !refs[i]->WaitsForLanding()) {
                landed[i] = f;
            }
        }
    }
    EXPECT_TRUE(refs[0]) << "a shard that never lands stays";
    for (std::size_t i = 1; i < refs.size(); ++i) {
        SCOPED_TRACE("shard " + std::to_string(i));
        ASSERT_GE(landed[i], 0);
        ASSERT_GE(gone[i], 0);
        const float seconds = static_cast<float>(gone[i] - landed[i]) / 60.0f;
        // The margins allow for whole-frame sampling: roughly one frame early and three late.
        EXPECT_GE(seconds, BottlePart::DESTROY_DELAY_MIN - 0.02f);
        EXPECT_LE(seconds, BottlePart::DESTROY_DELAY_MAX + 0.05f);
    }
}

}  // namespace
}  // namespace game::Locations::Street::Props
