/*
 * Switches the swing controller on and off on the cat of a test scene and checks that each change
 * made on the way in is undone on the way out. The fixture looks up parts of the cat by path: the
 * animator, the main collider and the ragdoll's tree. The single test follows one cycle in order:
 * the resting state, the enabled state, the animations played while enabled, and the restored
 * state. Later checks depend on the earlier steps.
 */
#include "game/Cat/SwingCatAnimationController.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/Cat/Testing/CatTestScene.h"

namespace game::Cat {
namespace {

class SwingCatAnimationControllerTest : public ::testing::Test {
protected:
    // The path must name an existing descendant of the cat, because the result is dereferenced
    // without a check.
    engine::Transform& Find(const char* path) const { return *scene.cat->GetTransform().Find(path); }
    engine::Animator& Animator() const { return *Find("Animated").GetComponent<engine::Animator>(); }
    const std::string& ControllerName() const { return Animator().GetRuntimeAnimatorController()->Name(); }
    // Every object of the ragdoll's tree is on `layer`.
    bool RagdollOn(const char* layer) const {
        const int index = engine::LayerMask::NameToLayer(layer);
        for (engine::Transform* t : Find("Ragdoll").GetComponentsInChildren<engine::Transform>(true)) {
            if (t->GetGameObject().Layer() != index) {
                return false;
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
    // Starts inactive, so that the check after SetEnabled(true) proves the controller turned the
    // effect on.
    headshot.SetActive(false);
    swing->SetHeadshotFX(&headshot.AddComponent<engine::ParticleSystem>());

    swing->SetEnabled(true);
    EXPECT_TRUE(headshot.ActiveSelf());
    EXPECT_EQ(ControllerName(), "CatSwingAnimator");
    EXPECT_FALSE(collider.Enabled());
    EXPECT_TRUE(RagdollOn("Customizable"));
    EXPECT_TRUE(scene.cat->GetGameObject().ActiveSelf())
        << "the puppet on the cat's root keeps the cat active";

    swing->SetAnimation(SwingCatAnimationType::SWINGING);
    // A frame has to run between the request and the check, so that the animator can enter the
    // requested state.
    scene.Frame();
    EXPECT_TRUE(Animator().GetCurrentAnimatorStateInfo(0).IsName("Swinging"));
    // NONE is requested while "Swinging" is playing, so an unchanged state shows it was ignored;
    // the FALL that follows shows that the controller still reacts to requests.
    swing->SetAnimation(SwingCatAnimationType::NONE);
    scene.Frame();
    EXPECT_TRUE(Animator().GetCurrentAnimatorStateInfo(0).IsName("Swinging")) << "NONE plays nothing";
    swing->SetAnimation(SwingCatAnimationType::FALL);
    scene.Frame();
    EXPECT_TRUE(Animator().GetCurrentAnimatorStateInfo(0).IsName("Fall"));

    swing->SetEnabled(false);
    EXPECT_EQ(ControllerName(), "CatAnimator");
    // Compares the controller object itself, which is stricter than the name check above: another
    // controller with the same name would fail here.
    EXPECT_EQ(Animator().GetRuntimeAnimatorController(), swing->StartAnimatorController());
    EXPECT_TRUE(collider.Enabled());
    EXPECT_TRUE(RagdollOn("Cat"));
    EXPECT_FALSE(headshot.ActiveSelf());
}

}  // namespace
}  // namespace game::Cat
