/*
 * Takes the real cat through one full trip in a single test: normal state, swing mode, a few
 * animations, then normal state again. Each stage relies on what the one before it left behind, so
 * the steps cannot be reordered or split without rebuilding that state. The fixture's helpers find
 * parts by their path below the cat and compare layers by name.
 */
#include "game/Player/Cat/SwingCatAnimationController.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/math/Ray.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsPuppet.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/Player/Cat/Testing/CatTestScene.h"

namespace game::Cat {
namespace {

// GoogleTest constructs a new fixture for each test, so every test gets its own scene and cat.
class SwingCatAnimationControllerTest : public ::testing::Test {
protected:
    // The path must exist below the cat, as the result is dereferenced without a check.
    engine::Transform& Find(const char* path) const { return *scene.cat->GetTransform().Find(path); }
    engine::Animator& Animator() const { return *Find("Animated").GetComponent<engine::Animator>(); }
    const std::string& ControllerName() const { return Animator().GetRuntimeAnimatorController()->Name(); }
    // The cat's own drawn parts (below the ragdoll's bodies; the worn items keep their layer) are on
    // `drawn`, and the bodies, which take the hits, stay on "RagdollCat".
    bool RagdollOn(const char* drawn) const {
        const int drawnLayer = engine::LayerMask::NameToLayer(drawn);
        const int bodyLayer = engine::LayerMask::NameToLayer("RagdollCat");
        const int wornLayer = engine::LayerMask::NameToLayer("CustomizationOnCat");
        for (engine::Rigidbody* rigidbody :
             Find("Ragdoll").GetComponentsInChildren<engine::Rigidbody>(true)) {
            engine::Transform* body = &rigidbody->GetTransform();
            if (body->GetGameObject().Layer() != bodyLayer) {
                return false;
            }
            // The search covers the whole subtree, including the body itself and any bodies nested
            // in it. Those are left out by the condition below, since the outer loop checks each
            // of them against the body layer in its own round. Parts under a nested body are
            // therefore compared more than once, with the same outcome.
            for (engine::Transform* t : body->GetComponentsInChildren<engine::Transform>(true)) {
                const int layer = t->GetGameObject().Layer();
                if (t != body && t->GetComponent<engine::Rigidbody>() == nullptr && layer != wornLayer &&
                    layer != drawnLayer) {
                    return false;
                }
            }
        }
        return true;
    }

    Testing::CatTestScene scene;
};

TEST_F(SwingCatAnimationControllerTest, OnTheSwingTheCatIsAPlainAnimatedFigureAndOffItIsTheCatAgain) {
    SwingCatAnimationController* swing = scene.cat->GetSwingCatAnimationController();
    ASSERT_NE(swing, nullptr);
    EXPECT_FALSE(swing->Enabled()) << "off until the swing switches it on";
    EXPECT_EQ(ControllerName(), "CatAnimator");
    engine::Collider& collider = *Find("MainCollider").GetComponent<engine::CapsuleCollider>();
    engine::GameObject& headshot = engine::GameObject::Create("HeadshotFX");
    // Starts inactive, so that finding it active later proves that swing mode switched it on.
    headshot.SetActive(false);
    // Has to come before the component is enabled: SetHeadshotFX stores the effect without
    // activating it.
    swing->SetHeadshotFX(&headshot.AddComponent<engine::ParticleSystem>());

    // The checks that follow run without a frame in between, so the whole switch has to happen
    // inside this call.
    swing->SetEnabled(true);
    EXPECT_TRUE(headshot.ActiveSelf());
    EXPECT_EQ(ControllerName(), "CatSwingAnimator");
    EXPECT_FALSE(collider.Enabled());
    EXPECT_TRUE(RagdollOn("Customizable"));
    EXPECT_TRUE(scene.cat->GetGameObject().ActiveSelf())
        << "the puppet on the cat's root keeps the cat active";
    // No simulated ragdoll: no body, collider or joint of it takes part in physics, and the bodies (with
    // what is drawn on them) sit on the animated pose.
    engine::PhysicsPuppet& puppet = scene.cat->Puppet();
    EXPECT_FALSE(puppet.IsSimulated());
    for (const engine::PuppetMuscle& muscle : puppet.Muscles()) {
        engine::GameObject& part = muscle.body->GetGameObject();
        EXPECT_FALSE(muscle.body->Enabled()) << part.Name();
        for (engine::Collider* c : part.GetComponents<engine::Collider>()) {
            EXPECT_FALSE(c->Enabled()) << part.Name();
        }
        for (engine::Joint* j : part.GetComponents<engine::Joint>()) {
            EXPECT_FALSE(j->Enabled()) << part.Name();
        }
    }
    engine::RaycastHit hit;
    // The ray starts 3 units in front of the torso on z and is 6 units long, so it runs from -3 to
    // +3 around the torso and would cross it if it could be hit.
    const engine::Vector3 torso = puppet.RootBody()->GetTransform().Position();
    // The mask holds the layers of both modes, so a miss cannot be explained by the parts having
    // changed layer.
    EXPECT_FALSE(engine::Physics::Raycast(
        engine::Ray(torso + engine::Vector3(0, 0, -3), engine::Vector3::forward), &hit, 6.0f,
        engine::LayerMask::GetMask({"Customizable", "Cat", "RagdollCat"})))
        << "nothing of the cat to hit";
    // Ten frames are 0.2 s of animation. The bodies must keep following their moving targets, not
    // just match them at the moment of the switch.
    scene.Frames(10);
    for (const engine::PuppetMuscle& muscle : puppet.Muscles()) {
        EXPECT_LT(
            engine::Vector3::Distance(muscle.body->GetTransform().Position(), muscle.target->Position()),
            1e-4f)
            << muscle.body->GetGameObject().Name();
    }

    // The trigger is only taken up when the animator updates, hence one frame before each look at
    // the state.
    swing->SetAnimation(SwingCatAnimationType::SWINGING);
    scene.Frame();
    EXPECT_TRUE(Animator().GetCurrentAnimatorStateInfo(0).IsName("Swinging"));
    // SetAnimation returns before touching the animator here, so the earlier state has to survive
    // the frame.
    swing->SetAnimation(SwingCatAnimationType::NONE);
    scene.Frame();
    EXPECT_TRUE(Animator().GetCurrentAnimatorStateInfo(0).IsName("Swinging")) << "NONE plays nothing";
    swing->SetAnimation(SwingCatAnimationType::FALL);
    scene.Frame();
    EXPECT_TRUE(Animator().GetCurrentAnimatorStateInfo(0).IsName("Fall"));

    swing->SetEnabled(false);
    EXPECT_TRUE(puppet.IsSimulated());
    for (const engine::PuppetMuscle& muscle : puppet.Muscles()) {
        EXPECT_TRUE(muscle.body->Enabled());
        // Compared with the puppet's own mode, so the check holds for a kinematic puppet and for
        // any other.
        EXPECT_EQ(muscle.body->IsKinematic(), puppet.Mode() == engine::PuppetMode::Kinematic);
    }
    // The same probe as before now has to hit, which shows that the earlier miss came from the
    // switched-off ragdoll and not from a badly aimed ray. The bodies' layer alone is enough,
    // since swing mode never moves them off it.
    EXPECT_TRUE(engine::Physics::Raycast(
        engine::Ray(puppet.RootBody()->Position() + engine::Vector3(0, 0, -3), engine::Vector3::forward),
        &hit, 6.0f, engine::LayerMask::GetMask({"RagdollCat"})));
    EXPECT_EQ(ControllerName(), "CatAnimator");
    // Compares the pointers: the very controller recorded in Awake must be back, not another one
    // of the same name.
    EXPECT_EQ(Animator().GetRuntimeAnimatorController(), swing->StartAnimatorController());
    EXPECT_TRUE(collider.Enabled());
    EXPECT_TRUE(RagdollOn("Cat"));
    EXPECT_FALSE(headshot.ActiveSelf());
}

}  // namespace
}  // namespace game::Cat
