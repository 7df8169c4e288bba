/*
 * Checks when floor props make the cat slip, what the slip costs it, and how the cool-down and a
 * sweep with the broom prevent slips. The props are spawned out of reach, and the tests call
 * OnTriggerEnter themselves, first with a ground collider and then with a cat body collider, so
 * contact is under their control. A slip is seen through the interaction count, the fake need
 * levels and the cool-down flag. The cool-down lasts 10 s, so tests that need it over step the
 * clock past that.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/Locations/Bath/Props/BananaProps.h"
#include "game/Locations/Bath/Props/Broom.h"
#include "game/Locations/Bath/Props/FloorProps_test.h"
#include "game/Locations/Bath/Props/UrineProps.h"
#include "game/Locations/Bath/Props/WetFloorProps.h"
#include "game/Locations/Bath/Props/WetFloorSignProps.h"
#include "game/Player/Cat/CatStateMachine/States/CatIdleState.h"
#include "game/Player/Cat/CatStateMachine/States/CatMovementState.h"
#include "game/Player/Cat/Services/ICatFellService.h"
#include "game/Player/CatInteractionService/ICatInteractionService.h"
#include "game/World/CatInteractableObjectsBase/PlaceFakes_test.h"

namespace game::Locations::Bath::Props {
namespace {

enum class Prop { Banana, UrineFloor, SignFloor };

class SlipPropsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The props are spawned from a child container that binds the fake needs. They so read and
        // change the very levels the tests set, while the rest still comes from the bath scene.
        slip = scene.bath->CreateChild();
        slip->Bind<Properties::IPropertiesProvider>().FromInstance(
            std::static_pointer_cast<Properties::IPropertiesProvider>(needs));
        slip->Start();
        floor.container = slip;
        scene.Seconds(0.5f);
        interactions = Interactions().CatInteracted().Add([this] { ++slips; });
        // The two colliders differ by layer: one stands for the floor, the other for a part of the
        // cat's ragdoll. Neither is placed to touch a prop; the tests hand them over as arguments.
        ground = &engine::GameObject::Create("Floor");
        ground->SetLayer(engine::LayerMask::NameToLayer("EnvironmentCollider"));
        groundCollider = &ground->AddComponent<engine::BoxCollider>();
        body = &engine::GameObject::Create("Body");
        body->SetLayer(engine::LayerMask::NameToLayer("RagdollCat"));
        bodyCollider = &body->AddComponent<engine::BoxCollider>();
    }
    // The handler counts into this fixture, so it is removed before the fixture goes.
    void TearDown() override { Interactions().CatInteracted().Remove(interactions); }
    CatInteractionService::ICatInteractionService& Interactions() {
        return *scene.bath->Resolve<CatInteractionService::ICatInteractionService>();
    }
    Cat::ICatFellService& Fell() { return *scene.bath->Resolve<Cat::ICatFellService>(); }

    // The prop high above the ground, held still, so only the test's colliders touch it.
    BananaProps& NewProp(Prop prop) {
        const engine::Vector3 high{0, 20, 0};
        switch (prop) {
            case Prop::Banana:
                root = &floor.Spawn("PF_Banana", {}, high);
                break;
            case Prop::UrineFloor:
                root = &floor.Spawn("PF_UrinePuddle", {Props::Testing::FloorProps::Id("bathroom/urine_01")},
                                    high);
                break;
            case Prop::SignFloor:
                root = &floor.Spawn("PF_WetFloorSign", {Props::Testing::FloorProps::Id("bathroom/sign_01")},
                                    high);
                break;
        }
        // The slipping part may sit on a child of the spawned object, and the search takes in
        // inactive ones, which matters for a sign that starts hidden. Tests therefore destroy root
        // and not the returned prop.
        BananaProps& slipProp = *root->GetComponentInChildren<BananaProps>(true);
        slipProp.GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
        scene.Frames(2);
        return slipProp;
    }

    Bath::Testing::BathScene scene;
    Props::Testing::FloorProps floor{scene};
    std::shared_ptr<CatInteractableObjectsBase::Testing::FakeNeeds> needs =
        std::make_shared<CatInteractableObjectsBase::Testing::FakeNeeds>();
    std::shared_ptr<engine::DiContainer> slip;
    engine::EventHandle interactions;
    int slips = 0;
    // Holds only the latest object from NewProp, so a test has to destroy the old one before it
    // asks for another.
    engine::GameObject* root = nullptr;
    engine::GameObject* ground = nullptr;
    engine::GameObject* body = nullptr;
    engine::Collider* groundCollider = nullptr;
    engine::Collider* bodyCollider = nullptr;
};

TEST_F(SlipPropsTest, TheWalkingCatSlipsOnAPropOnTheFloorOutsideTheCoolDownAndPaysItsNeed) {
    // One row gives the cat's state, the floor contact, the cool-down, the prop and the served
    // setting, then the expected outcome. The start level applies to both needs.
    struct Case {
        const char* name;
        bool walking;
        bool onFloor;
        bool coolDown;
        Prop prop;
        const char* remote;  // "fall_water_sign_mood_diff", or null
        float startLevel;
        bool slips;
        bool hops;
        float washing;  // the levels afterwards
        float mood;
    };
    // Urine takes 0.2 of washing, so 0.5 becomes 0.3 and 0.1 stops at 0. The sign takes 0.1 of
    // mood, so 0.5 becomes 0.4 and 0.05 stops at 0. A served 0.25 replaces that amount, while a
    // served 0 or a text that is no number leaves it at 0.1.
    const Case cases[] = {
        {"banana", true, true, false, Prop::Banana, nullptr, 0.5f, true, true, 0.5f, 0.5f},
        {"idle cat", false, true, false, Prop::Banana, nullptr, 0.5f, false, false, 0.5f, 0.5f},
        {"banana off the floor", true, false, false, Prop::Banana, nullptr, 0.5f, false, false, 0.5f, 0.5f},
        {"during the cool-down", true, true, true, Prop::Banana, nullptr, 0.5f, false, false, 0.5f, 0.5f},
        {"urine", true, true, false, Prop::UrineFloor, nullptr, 0.5f, true, false, 0.3f, 0.5f},
        {"urine at 0.1", true, true, false, Prop::UrineFloor, nullptr, 0.1f, true, false, 0.0f, 0.1f},
        {"urine during the cool-down", true, true, true, Prop::UrineFloor, nullptr, 0.5f, false, false, 0.5f,
         0.5f},
        {"sign", true, true, false, Prop::SignFloor, nullptr, 0.5f, true, false, 0.5f, 0.4f},
        {"sign served 0", true, true, false, Prop::SignFloor, "0", 0.5f, true, false, 0.5f, 0.4f},
        {"sign served 0.25", true, true, false, Prop::SignFloor, "0.25", 0.5f, true, false, 0.5f, 0.25f},
        {"sign served nonsense", true, true, false, Prop::SignFloor, "wet", 0.5f, true, false, 0.5f, 0.4f},
        {"sign at 0.05", true, true, false, Prop::SignFloor, nullptr, 0.05f, true, false, 0.05f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one scene, so levels and the served setting are put back before each of
        // them.
        needs->Washing->SetLevel(c.startLevel);
        needs->Mood->SetLevel(c.startLevel);
        scene.remote->values.erase("fall_water_sign_mood_diff");
        if (c.remote) {
            scene.remote->values["fall_water_sign_mood_diff"] = c.remote;
        }
        if (c.coolDown) {
            // The cool-down is already running when the prop is spawned.
            Fell().ApplyCoolDown(10);
        }
        BananaProps& prop = NewProp(c.prop);
        const float x = prop.GetTransform().Position().x;
        slips = 0;
        if (c.onFloor) {
            // The floor contact comes before the cat's, since a prop that has not touched the
            // floor must not trip it.
            prop.OnTriggerEnter(*groundCollider);
        }
        if (c.walking) {
            scene.game.cat.machine().SetState<Cat::CatMovementState>();
        } else {
            scene.game.cat.machine().SetState<Cat::CatIdleState>();
        }
        prop.OnTriggerEnter(*bodyCollider);
        scene.Frames(2);
        EXPECT_EQ(slips, c.slips ? 1 : 0);
        EXPECT_NEAR(needs->Washing->Level().Value(), c.washing, 1e-4f);
        EXPECT_NEAR(needs->Mood->Level().Value(), c.mood, 1e-4f);
        // Leaves the banana time to finish its hop before the distance is measured.
        scene.Seconds(0.6f);
        const float moved = prop.GetTransform().Position().x - x;
        if (c.hops) {
            // The hop may go either way along x, so only its length is compared.
            EXPECT_NEAR(std::abs(moved), BananaProps::JUMP_DISTANCE, 0.01f);
            // NewProp made the body kinematic, so this shows that the hop gives it back to
            // physics.
            EXPECT_FALSE(prop.GetComponent<engine::Rigidbody>()->IsKinematic());
        } else {
            EXPECT_NEAR(moved, 0, 0.001f);
        }
        // A slip starts the cool-down: no slip prop trips the cat for 10 s.
        if (c.slips || c.coolDown) {
            EXPECT_TRUE(Fell().OnCoolDown().Value());
        }
        // Outlasts the 10 s cool-down, so that the next row doesn't start inside it.
        scene.Seconds(12);
        engine::Object::Destroy(*root);
        scene.Frames(2);
    }
}

TEST_F(SlipPropsTest, DuringTheCoolDownTheBananaLetsTheCatsBodiesPassAndAWetFloorKeepsItsLayer) {
    BananaProps& banana = NewProp(Prop::Banana);
    // The layer is read from the spawned banana rather than assumed, to compare with after the
    // cool-down.
    const int start = banana.GetGameObject().Layer();
    // Spawned directly and away from the banana, so root still points to the banana.
    BananaProps& wet =
        *floor.Spawn("PF_UrinePuddle", {}, {5, 20, 0}).GetComponentInChildren<BananaProps>(true);
    scene.Frames(2);
    // The wet floor is on this layer before the cool-down begins, so the same check afterwards
    // shows that it was left alone.
    EXPECT_EQ(wet.GetGameObject().Layer(),
              engine::LayerMask::NameToLayer(WetFloorProps::IGNORE_RAYCAST_NAME));
    Fell().ApplyCoolDown(10);
    scene.Frames(1);
    EXPECT_EQ(banana.GetGameObject().Layer(), engine::LayerMask::NameToLayer(BananaProps::IGNORE_CAT_LAYER));
    EXPECT_EQ(wet.GetGameObject().Layer(),
              engine::LayerMask::NameToLayer(WetFloorProps::IGNORE_RAYCAST_NAME));
    // Half a second past the end of the cool-down the banana must have its first layer back.
    scene.Seconds(10.5f);
    EXPECT_EQ(banana.GetGameObject().Layer(), start);
}

TEST_F(SlipPropsTest, ASignShrinksIn0_4SecondsAfterASlipAndStaysAwayOnReloadsOnlyAfterASweep) {
    BananaProps& wet = NewProp(Prop::SignFloor);
    WetFloorSignProps& sign = *root->GetComponent<WetFloorSignProps>();
    wet.OnTriggerEnter(*groundCollider);
    scene.game.cat.machine().SetState<Cat::CatMovementState>();
    wet.OnTriggerEnter(*bodyCollider);
    // Halfway through the 0.4 s the sign must still be visibly there; at 0.45 s it must have
    // reached its final 0.01, which is small but not zero.
    scene.Seconds(0.2f);
    EXPECT_GT(sign.Sign()->LocalScale().y, 0.05f);
    scene.Seconds(0.25f);
    EXPECT_NEAR(sign.Sign()->LocalScale().y, 0.01f, 0.001f);
    // A slip registers nothing: the sign is back at the next start.
    engine::Object::Destroy(*root);
    scene.Seconds(12);
    // The same id is spawned again, so anything registered under it would show at this start.
    NewProp(Prop::SignFloor);
    EXPECT_TRUE(root->ActiveSelf());
    WetFloorSignProps& again = *root->GetComponent<WetFloorSignProps>();
    EXPECT_NEAR(again.Sign()->LocalScale().y, 1, 0.001f);
    // A sweep does; the sign shrinks after it and starts away while registered.
    InteractableObjectsBase::StatableObject& broom = scene.Prop("PF_Broom", {3, 20, -1});
    scene.Frames(2);
    again.Interact(broom);
    // Long enough for the broom's travel, the sweep and the shrinking that follows it.
    scene.Seconds(5);
    EXPECT_NEAR(again.Sign()->LocalScale().y, 0.01f, 0.001f);
    engine::Object::Destroy(*root);
    scene.Frames(2);
    NewProp(Prop::SignFloor);
    // NewProp looks for the prop among inactive objects too, so it works even though the root is
    // off.
    EXPECT_FALSE(root->ActiveSelf());
}

TEST_F(SlipPropsTest, ASweptPuddlesWetFloorTripsTheCatNoMoreInThisVisitOrTheNext) {
    needs->Washing->SetLevel(0.5f);
    NewProp(Prop::UrineFloor);
    InteractableObjectsBase::StatableObject& broom = scene.Prop("PF_Broom", {3, 20, -1});
    scene.Frames(2);
    // The sweep goes to the component on the root, while the slipping is done by the wet floor
    // below it.
    root->GetComponent<UrineProps>()->Interact(broom);
    scene.Seconds(5);
    // The first round tests the puddle that was just swept, the second a new one spawned under the
    // same id, as on a return to the bathroom.
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        BananaProps& wet = *root->GetComponentInChildren<WetFloorProps>(true);
        slips = 0;
        // These are the same two contacts with a walking cat that trip it on an unswept puddle, so
        // only the sweep can make the difference.
        wet.OnTriggerEnter(*groundCollider);
        scene.game.cat.machine().SetState<Cat::CatMovementState>();
        wet.OnTriggerEnter(*bodyCollider);
        scene.Frames(2);
        EXPECT_EQ(slips, 0);
        // No running cool-down means that it can't be the reason for the missing slip.
        EXPECT_FALSE(Fell().OnCoolDown().Value());
        // A slip would have taken washing from 0.5 to 0.3.
        EXPECT_NEAR(needs->Washing->Level().Value(), 0.5f, 1e-4f);
        engine::Object::Destroy(*root);
        scene.Frames(2);
        NewProp(Prop::UrineFloor);
    }
}

}  // namespace
}  // namespace game::Locations::Bath::Props
