
/*
 * Builds a prop with a jointed child and a puppet, instantiates it and compares the copy with what
 * was set. References are checked for identity as well as settings, because a copied joint or
 * muscle that still named the original's body would carry the right numbers and yet act on the
 * wrong object.
 */
#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Instantiate.h"
#include "engine/json/FieldCopier.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/PhysicsPuppet.h"
#include "engine/physics/Rope.h"
#include "engine/physics/testing/PhysicsScene.h"

namespace engine {
namespace {

// Templates are copied through the components' serialized fields: what a template sets survives, and
// references inside the copied tree point at the copies.
TEST(PhysicsComponentsTest, CopiesKeepTheirSettingsAndInnerReferences) {
    FieldCopier::Install();
    EXPECT_TRUE(ComponentRegistry::Contains("ConfigurableJoint"));
    testing::PhysicsScene scene;
    GameObject& root = scene.Object("Prop", {0, 5, 0});
    Rigidbody& body = root.AddComponent<Rigidbody>();
    body.SetMass(3.0f);
    body.SetIsKinematic(true);
    body.SetConstraints(RigidbodyConstraints::FreezeRotation);
    BoxCollider& box = root.AddComponent<BoxCollider>();
    box.SetSize({2, 1, 1});
    box.SetIsTrigger(true);
    GameObject& handle = GameObject::Create("Handle", &root.GetTransform());
    Rigidbody& handleBody = handle.AddComponent<Rigidbody>();
    ConfigurableJoint& joint = handle.AddComponent<ConfigurableJoint>();
    joint.SetConnectedBody(&body);
    joint.SetXDrive({50.0f, 5.0f});
    joint.SetAngularXMotion(ConfigurableJointMotion::Locked);
    // Only handleBody is a muscle, so the puppet's mode sets the kinematic flag of that body
    // alone. The root's body keeps the flag given to it above, which makes the later check on
    // copyBody a check of the body's own copied setting.
    PhysicsPuppet& puppet = root.AddComponent<PhysicsPuppet>();
    puppet.AddMuscle(handleBody, &handle.GetTransform(), 0.5f);
    puppet.SetMode(PuppetMode::Kinematic);

    GameObject& copy = Instantiate(root);
    auto* copyBody = copy.GetComponent<Rigidbody>();
    ASSERT_NE(copyBody, nullptr);
    EXPECT_FLOAT_EQ(copyBody->Mass(), 3.0f);
    EXPECT_TRUE(copyBody->IsKinematic());
    EXPECT_TRUE(copyBody->FreezeRotation());
    auto* copyBox = copy.GetComponent<BoxCollider>();
    EXPECT_EQ(copyBox->Size(), Vector3(2, 1, 1));
    EXPECT_TRUE(copyBox->IsTrigger());
    Transform* copyHandle = copy.GetTransform().Find("Handle");
    ASSERT_NE(copyHandle, nullptr);
    auto* copyJoint = copyHandle->GetComponent<ConfigurableJoint>();
    EXPECT_EQ(copyJoint->ConnectedBody(), copyBody);
    EXPECT_FLOAT_EQ(copyJoint->XDrive().positionSpring, 50.0f);
    EXPECT_EQ(copyJoint->AngularXMotion(), ConfigurableJointMotion::Locked);
    auto* copyPuppet = copy.GetComponent<PhysicsPuppet>();
    // An assertion, because the next line indexes the first muscle.
    ASSERT_EQ(copyPuppet->Muscles().size(), 1u);
    EXPECT_EQ(copyPuppet->Muscles()[0].body.Get(), copyHandle->GetComponent<Rigidbody>());
    EXPECT_EQ(copyPuppet->Mode(), PuppetMode::Kinematic);
    scene.Steps(2);  // both simulate side by side
    // Equal values would mean that the copy shares the original's state instead of having its own.
    EXPECT_NE(copyBody->State(), body.State());
}

}  // namespace
}  // namespace engine
