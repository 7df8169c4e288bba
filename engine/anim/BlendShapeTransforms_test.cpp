/*
 * Checks BlendShapeTransforms against a real SkinnedMeshRenderer, with one target for two shapes.
 * The first weight is set before SetTargets, so the first expectations test the catch-up in Bind
 * and the later ones the event.
 */
#include "engine/anim/BlendShapeTransforms.h"

#include <gtest/gtest.h>

#include "engine/anim/SkinnedMeshRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// Two shapes, the second without a target transform of its own: its weight moves nothing.
TEST(BlendShapeTransformsTest, EachShapeMovesItsTransformFromItsTemplatePoseByItsWeight) {
    Runtime runtime;
    GameObject& heap = GameObject::Create("Heap");
    auto& shapes = heap.AddComponent<SkinnedMeshRenderer>();
    shapes.AddBlendShape("Left");
    shapes.AddBlendShape("Right");
    shapes.SetBlendShapeWeight(0, 50.0f);
    GameObject& mound = GameObject::Create("Mound");
    mound.GetTransform().SetParent(&heap.GetTransform());
    mound.GetTransform().SetLocalPosition({1, 1, 0});
    mound.GetTransform().SetLocalScale({2, 2, 2});

    auto& view = heap.AddComponent<BlendShapeTransforms>();
    // The rest is the pose set above, so at weight 50 y goes from 1 half way to -1, which is 0,
    // and the scale from 2 half way to 0, which is 1.
    view.SetTargets(shapes, {{Ref<Transform>(&mound.GetTransform()), {1, -1, 0}, {0, 0, 0}}});
    // The weight the renderer has at start shows at once.
    EXPECT_EQ(mound.GetTransform().LocalPosition(), Vector3(1, 0, 0));
    EXPECT_EQ(mound.GetTransform().LocalScale(), Vector3(1, 1, 1));
    shapes.SetBlendShapeWeight(0, 100.0f);
    EXPECT_EQ(mound.GetTransform().LocalPosition(), Vector3(1, -1, 0));
    EXPECT_EQ(mound.GetTransform().LocalScale(), Vector3(0, 0, 0));
    // Index 1 lies past the one-entry target list, so Apply returns early.
    shapes.SetBlendShapeWeight(1, 100.0f);
    shapes.SetBlendShapeWeight(0, 0.0f);
    EXPECT_EQ(mound.GetTransform().LocalPosition(), Vector3(1, 1, 0));
    EXPECT_EQ(mound.GetTransform().LocalScale(), Vector3(2, 2, 2));
}

}  // namespace
}  // namespace engine
