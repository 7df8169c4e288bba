
/*
 * Checks that instantiating a live object copies the settings of its animation components and
 * redirects references inside the tree. The original is a cat with a head that aims at its eyes;
 * the copy is then inspected through its own children.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/MultiAimConstraint.h"
#include "engine/anim/SkinnedMeshRenderer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/json/FieldCopier.h"

namespace engine {
namespace {

TEST(AnimComponentsTest, CopiesKeepTheirSettingsAndInnerReferences) {
    // Installed before Instantiate, which needs it to carry field values over to the copies.
    FieldCopier::Install();
    EXPECT_TRUE(ComponentRegistry::Contains("Animator"));
    Runtime runtime;
    GameObject& cat = GameObject::Create("Cat");
    GameObject& head = GameObject::Create("Head", &cat.GetTransform());
    GameObject& eyes = GameObject::Create("Eyes", &cat.GetTransform());
    auto& aim = head.AddComponent<MultiAimConstraint>();
    aim.SetWeight(0.6f);
    // The source points at a sibling inside the copied tree, the case where a plain pointer copy
    // would give the wrong object.
    aim.SetSources({{Ref<Transform>(&eyes.GetTransform()), 1.0f}});
    auto& shapes = cat.AddComponent<SkinnedMeshRenderer>();
    shapes.AddBlendShape("Blink");
    shapes.SetBlendShapeWeight(0, 40.0f);
    cat.AddComponent<Animator>().SetSpeed(2.0f);

    GameObject& copy = Instantiate(cat);
    auto* copyAim = copy.GetTransform().Find("Head")->GetComponent<MultiAimConstraint>();
    ASSERT_NE(copyAim, nullptr);
    EXPECT_FLOAT_EQ(copyAim->Weight(), 0.6f);
    ASSERT_EQ(copyAim->Sources().size(), 1u);
    // The copied constraint must aim at the copy's Eyes, not at those of the original cat.
    EXPECT_EQ(copyAim->Sources()[0].transform.Get(), copy.GetTransform().Find("Eyes"));
    auto* copyShapes = copy.GetComponent<SkinnedMeshRenderer>();
    EXPECT_EQ(copyShapes->GetBlendShapeIndex("Blink"), 0);
    EXPECT_FLOAT_EQ(copyShapes->GetBlendShapeWeight(0), 40.0f);
    EXPECT_FLOAT_EQ(copy.GetComponent<Animator>()->Speed(), 2.0f);
}

}  // namespace
}  // namespace engine
