/*
 * Checks that a locker destroyed in the middle of its shake leaves the prop at full scale.
 */
#include "game/Player/Cat/PropsInteraction/PickLocker.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace game::Cat::PropsInteraction {
namespace {

TEST(PickLockerTest, DestroyingTheLockerMidShakePutsThePropBackAtItsDefaultScale) {
    engine::Runtime runtime;
    engine::GameObject& prop = engine::GameObject::Create("Fruit");
    prop.GetTransform().SetLocalScale({2, 2, 2});
    auto& locker = prop.AddComponent<PickLocker>();
    // Runs Start, which records the scale of 2.
    runtime.Frame(0.02f);
    locker.ShakeAnimation();
    // The two steps add up to 0.1 s, still inside the 0.125 s squeeze.
    runtime.Frame(0.05f);
    runtime.Frame(0.05f);
    ASSERT_LT(prop.GetTransform().LocalScale().x, 2.0f);
    engine::Object::Destroy(&locker);
    runtime.Frame(0.02f);
    EXPECT_EQ(prop.GetTransform().LocalScale(), engine::Vector3(2, 2, 2));
    // Longer than the whole 0.25 s shake, so the scale is checked again after the sequence would
    // have ended.
    runtime.Frame(0.3f);
    EXPECT_EQ(prop.GetTransform().LocalScale(), engine::Vector3(2, 2, 2));
}

}  // namespace
}  // namespace game::Cat::PropsInteraction
