/*
 * Plays the nest's fall in a test street scene and checks what sets it off, where its parts end
 * up, what is saved and when the golden egg stops glowing. The tests spawn the nest through the
 * fixture, start the fall with a raised blast, a made-up contact or a direct TryDrop, and then
 * step time past the 0.5 s it takes. The saving service belongs to the scene and outlasts a
 * destroyed nest, which lets one test play several visits.
 */
#include "game/Locations/Street/Props/Nest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/Locations/Street/Props/GoldenEgg.h"
#include "game/Locations/Street/StreetScene_test.h"
#include "game/World/InteractableObjectsBase/StatableObject.h"
#include "game/World/Weapons/Projectiles/EggProjectile.h"
#include "game/World/Weapons/Projectiles/PetardProjectile.h"
#include "game/World/Weapons/Projectiles/SlingshotProjectile.h"

namespace game::Locations::Street::Props {
namespace {

using engine::Vector3;
using Testing::StreetScene;

// Shares one scene among the nests of a test. root is the latest nest spawned, and Part looks only
// below it, so a test destroys the old root before it calls NewNest again.
class NestTest : public ::testing::Test {
protected:
    Nest& NewNest() {
        root = &scene.Spawn("PF_Nest", {2.5f, 0, 1.9f});
        // Gives Start time to run; before that the nest has no blast subscription and no drop
        // point.
        scene.Frames(2);
        // The true includes inactive objects, needed because a nest that is already down switches
        // itself off in Start.
        return *root->GetComponentInChildren<Nest>(true);
    }
    engine::GameObject& Part(const char* path) { return root->GetTransform().Find(path)->GetGameObject(); }
    bool Dropped() { return scene.saving->GetPackage<bool>(Nest::IS_NEST_DROPPED, false)->Item(); }
    // A contact with an object carrying component T.
    template <class T>
    void Hit(Nest& nest) {
        engine::GameObject& other = engine::GameObject::Create("Shot");
        auto& collider = other.AddComponent<engine::SphereCollider>();
        // With void the other object carries a bare collider, which stands for a contact with
        // something that has no component of interest.
        if constexpr (!std::is_same_v<T, void>) {
            other.AddComponent<T>();
        }
        // Calls the handler directly, so the outcome can be checked at once without a physics
        // step.
        nest.OnCollisionEnter(engine::Collision(&collider, nullptr, {}, {}, {}));
        engine::Object::Destroy(other);
    }

    StreetScene scene;
    engine::GameObject* root = nullptr;
};

TEST_F(NestTest, AFirecrackerWithinFourUnitsKnocksItDown) {
    for (const float distance : {4.0f, 4.01f}) {
        SCOPED_TRACE(distance);
        Nest& nest = NewNest();
        scene.weapons->blast.Raise(nest.GetTransform().Position() + Vector3(0, -distance, 0));
        // The flag changes with the blast itself, while the save follows only on landing, hence
        // the 0.6 s before the second check.
        EXPECT_EQ(nest.Activated(), distance <= 4.0f);
        scene.Seconds(0.6f);
        EXPECT_EQ(Dropped(), distance <= 4.0f);
        engine::Object::Destroy(*root);
        scene.Frame();
        // Without this reset the nest of the next round would find the fall saved and start as
        // activated, and the 4.01 case would fail.
        scene.saving->GetPackage<bool>(Nest::IS_NEST_DROPPED, false)->SetItem(false);
    }
}

TEST_F(NestTest, AnyProjectileKnocksItDownOnContactAndNothingElseDoes) {
    Nest& nest = NewNest();
    Hit<void>(nest);
    Hit<InteractableObjectsBase::StatableObject>(nest);
    EXPECT_FALSE(nest.Activated()) << "a prop is no projectile";
    engine::Object::Destroy(*root);
    scene.Frame();
    // Every kind needs a fresh nest, since one that is already activated would pass whatever hit
    // it.
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind);
        Nest& next = NewNest();
        if (kind == 0) {
            Hit<Weapons::Projectiles::SlingshotProjectile>(next);
        } else if (kind == 1) {
            Hit<Weapons::Projectiles::EggProjectile>(next);
        } else {
            Hit<Weapons::Projectiles::PetardProjectile>(next);  // before it goes off
        }
        EXPECT_TRUE(next.Activated());
        engine::Object::Destroy(*root);
        scene.Frame();
    }
}

TEST_F(NestTest, ItLandsOnTheDropPointWithBrokenEggsTheGoldenEggAndPigeonsPastTheCamera) {
    engine::GameObject& cameraObject = engine::GameObject::Create("Camera");
    // The pigeons' targets checked at the end are counted from this position.
    cameraObject.GetTransform().SetPosition({2, 2.5f, -7.5f});
    cameraObject.SetTag(engine::Camera::MAIN_CAMERA_TAG);
    cameraObject.AddComponent<engine::Camera>();
    Nest& nest = NewNest();
    nest.TryDrop();
    scene.Seconds(0.26f);
    // A second blast and a second projectile during the fall change nothing: it lands 0.5 s after the first.
    scene.weapons->blast.Raise(nest.GetTransform().Position());
    Hit<Weapons::Projectiles::SlingshotProjectile>(nest);
    EXPECT_FALSE(Dropped());
    // Brings the total to 0.52 s, just past the fall. Had the hits at 0.26 s restarted it, it
    // would land at 0.76 s and the next check would fail.
    scene.Seconds(0.26f);
    ASSERT_TRUE(Dropped());
    const Vector3 drop = StreetScene::NEST_DROP;
    EXPECT_NEAR(Vector3::Distance(nest.GetTransform().Position(), drop + Vector3(0, 0.35f, 0)), 0, 1e-3f);
    EXPECT_FALSE(Part("Nest/EggLeft").ActiveSelf());
    EXPECT_FALSE(Part("Nest/EggRight").ActiveSelf());
    ASSERT_TRUE(Part("BrokenEggLeft").ActiveSelf());
    EXPECT_EQ(Part("BrokenEggLeft").GetTransform().Position(), drop + Vector3(-1, 0, 0));
    EXPECT_EQ(Part("BrokenEggRight").GetTransform().Position(), drop + Vector3(1, 0, 0));

    GoldenEgg* egg = nest.SpawnedGoldenEgg();
    ASSERT_NE(egg, nullptr);
    // 1 behind and 0.3 above the drop point, where it fell from for a frame.
    EXPECT_NEAR(Vector3::Distance(egg->GetTransform().Position(), drop + Vector3(0, 0.3f, -1)), 0, 0.02f);
    EXPECT_EQ(egg->GetTransform().Parent(), &Part("GoldenEggParent").GetTransform());
    EXPECT_EQ(egg->GetComponent<InteractableObjectsBase::StatableObject>()->Id(), Nest::GOLDEN_EGG_ID);
    EXPECT_TRUE(egg->Glowing());

    engine::GameObject& first = Part("Pigeon1");
    engine::GameObject& second = Part("Pigeon2");
    EXPECT_TRUE(first.ActiveSelf());
    // The pigeons leave on landing and fly for 1 s, so by now they have arrived and been hidden.
    scene.Seconds(1.02f);
    EXPECT_NEAR(Vector3::Distance(first.GetTransform().Position(), {0, 2.5f, -7.5f}), 0, 1e-3f)
        << "the first flies 2 to the camera's left";
    EXPECT_NEAR(Vector3::Distance(second.GetTransform().Position(), {4, 2.5f, -7.5f}), 0, 1e-3f);
    EXPECT_FALSE(first.ActiveSelf());
    EXPECT_FALSE(second.ActiveSelf());
}

TEST_F(NestTest, ANestGoneDuringItsFallIsUpAgainAndAFallenOneStaysDown) {
    Nest& nest = NewNest();
    nest.TryDrop();
    scene.Seconds(0.2f);
    engine::Object::Destroy(*root);
    // Waits well beyond the moment the fall would have ended, so a landing that still ran would
    // show in the save.
    scene.Seconds(0.6f);
    EXPECT_FALSE(Dropped()) << "the landing never ran";

    Nest& again = NewNest();
    EXPECT_TRUE(again.GetGameObject().ActiveSelf());
    again.TryDrop();
    scene.Seconds(0.6f);
    ASSERT_TRUE(Dropped());
    engine::Object::Destroy(*root);
    scene.Frame();

    Nest& later = NewNest();
    EXPECT_FALSE(later.GetGameObject().ActiveSelf()) << "down on every later visit";
    // The inactive nest still hears the blast; the missing egg below shows that it starts no
    // second fall.
    scene.weapons->blast.Raise(later.GetTransform().Position());
    scene.Seconds(0.6f);
    EXPECT_EQ(later.SpawnedGoldenEgg(), nullptr);
}

TEST_F(NestTest, TheGoldenEggsGlowStopsAtItsFirstPickUpForGood) {
    Nest& nest = NewNest();
    nest.TryDrop();
    scene.Seconds(0.6f);
    GoldenEgg& egg = *nest.SpawnedGoldenEgg();
    auto* glow = egg.GetComponentInChildren<engine::ParticleSystem>(true);
    ASSERT_TRUE(glow->IsEmitting());
    engine::Rigidbody& body = *egg.GetComponent<engine::Rigidbody>();
    engine::GameObject& other = engine::GameObject::Create("Other");
    // Pressing a foreign body first shows that the egg reacts to its own rigidbody and not to just
    // any pick-up.
    scene.connector->Press(other.AddComponent<engine::Rigidbody>());
    EXPECT_TRUE(egg.Glowing()) << "another body";
    scene.connector->Press(body);
    EXPECT_FALSE(egg.Glowing());
    EXPECT_FALSE(glow->IsEmitting());
    // Letting go and pressing again shows that neither step brings the glow back.
    scene.connector->Let(body);
    scene.Seconds(0.5f);
    scene.connector->Press(body);
    EXPECT_FALSE(egg.Glowing());
    EXPECT_FALSE(glow->IsEmitting());
}

}  // namespace
}  // namespace game::Locations::Street::Props
