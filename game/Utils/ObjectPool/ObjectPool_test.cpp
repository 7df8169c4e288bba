/*
 * Exercises ObjectPool through a fixture that holds a runtime, a dormant template component and a
 * parent object. An instance counts as free when it is inactive in the hierarchy, so the tests
 * switch objects or their parents off and compare addresses to see which instance GetObject
 * returns next. Other tests cover the placing of reused instances and taking a new parent.
 * Destroyed objects stay alive until a frame has run, so the tests of Release and Destroy call
 * EndFrame before checking which instances are left.
 */
#include "game/Utils/ObjectPool/ObjectPool.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace game::Utils::ObjectPool {
namespace {

class Cleaner final : public engine::Component {
public:
    ENGINE_COMPONENT(Cleaner)
    std::unique_ptr<engine::Component> NewInstance() const override {
        // Copies the whole component, so any field added to Cleaner has to be copyable.
        return std::make_unique<Cleaner>(*this);
    }
};

class ObjectPoolTest : public ::testing::Test {
protected:
    ObjectPoolTest() : cleaner(engine::GameObject::CreateDormant("Cleaner").AddComponent<Cleaner>()) {}
    void EndFrame() { runtime.Frame(0.02f); }

    // Declared first so that the runtime exists before cleaner and root create their objects:
    // members are initialised in declaration order, whatever the constructor's initialiser list
    // says.
    engine::Runtime runtime;
    Cleaner& cleaner;
    engine::GameObject& root = engine::GameObject::Create("Washer");
};

TEST_F(ObjectPoolTest, PrewarmedInstancesAreHandedOutInCreationOrderThenTheListGrows) {
    ObjectPool<Cleaner> pool(cleaner, &root.GetTransform(), 3);
    // A copy of the list, so the growth to a fourth instance further down does not change what the
    // loops walk over.
    const std::vector<Cleaner*> made = pool.Instances();
    ASSERT_EQ(made.size(), 3u);
    for (Cleaner* c : made) {
        EXPECT_FALSE(c->GetGameObject().ActiveSelf());
        EXPECT_EQ(c->GetTransform().Parent(), &root.GetTransform());
    }
    // Each call switches its instance on, which makes the next call pass it over; three calls
    // therefore yield made[0], made[1] and made[2], and use up the prewarmed stock.
    for (Cleaner* expected : made) {
        Cleaner& got = pool.GetObject(nullptr, engine::Vector3::zero, engine::Quaternion::identity);
        EXPECT_EQ(&got, expected);
        EXPECT_TRUE(got.GetGameObject().ActiveInHierarchy());
    }
    Cleaner& fourth = pool.GetObject(nullptr, {1, 2, 3}, engine::Quaternion::identity);
    EXPECT_EQ(pool.Instances().size(), 4u);
    EXPECT_EQ(fourth.GetTransform().Position(), engine::Vector3(1, 2, 3));
    EXPECT_TRUE(fourth.GetGameObject().ActiveSelf());
}

TEST_F(ObjectPoolTest, AnInstanceSwitchedOffAnyHowIsFreeAgain) {
    ObjectPool<Cleaner> pool(cleaner, nullptr, 0);
    engine::GameObject& holder = engine::GameObject::Create("Holder");
    Cleaner& first =
        pool.GetObject(&holder.GetTransform(), engine::Vector3::zero, engine::Quaternion::identity);
    // first is still active here, so the empty-started pool has to make another instance.
    Cleaner& second = pool.GetObject(nullptr, engine::Vector3::zero, engine::Quaternion::identity);

    // Switched off directly on the object, without telling the pool: activity is the only mark of
    // being in use.
    second.GetGameObject().SetActive(false);
    EXPECT_EQ(&pool.GetObject(nullptr, engine::Vector3::zero, engine::Quaternion::identity), &second);

    holder.SetActive(false);  // first's own flag stays on
    EXPECT_TRUE(first.GetGameObject().ActiveSelf());
    EXPECT_EQ(&pool.GetObject(nullptr, engine::Vector3::zero, engine::Quaternion::identity), &first);
    // Handed out without a new parent it stays under the switched-off holder, so it is still free.
    EXPECT_EQ(&pool.GetObject(nullptr, engine::Vector3::zero, engine::Quaternion::identity), &first);

    // second was switched on again by its reuse above. Deactivate turns it off but leaves it in
    // the list, so the count stays 2.
    pool.Deactivate(second);
    EXPECT_FALSE(second.GetGameObject().ActiveSelf());
    EXPECT_EQ(pool.Instances().size(), 2u);
}

// The pool moves a reused instance only when it does not lie at the world origin.
TEST_F(ObjectPoolTest, AReusedInstanceAtTheOriginKeepsItsPlace) {
    struct Case {
        engine::Vector3 lyingAt;
        engine::Vector3 expected;
    };
    const engine::Vector3 requested{5, 0, 0};
    // The two small offsets lie on either side of the threshold: one millionth of a unit still
    // counts as the origin, two hundred-thousandths does not.
    const Case cases[] = {
        {engine::Vector3::zero, engine::Vector3::zero},
        {{0.000001f, 0, 0}, {0.000001f, 0, 0}},
        {{0.00002f, 0, 0}, requested},
        {{0, -3, 1}, requested},
    };
    ObjectPool<Cleaner> pool(cleaner, nullptr, 1);
    for (const Case& c : cases) {
        Cleaner& instance = *pool.Instances().front();
        instance.GetTransform().SetPosition(c.lyingAt);
        pool.Deactivate(instance);
        // The pool holds one instance and it was just switched off, so the call must reuse it. The
        // rotation is expected to be applied in each case, even where the position is left alone.
        Cleaner& got = pool.GetObject(nullptr, requested, engine::Quaternion::Euler(0, 90, 0));
        ASSERT_EQ(&got, &instance);
        EXPECT_EQ(got.GetTransform().Position(), c.expected) << c.lyingAt.x << "," << c.lyingAt.y;
        EXPECT_EQ(got.GetTransform().Rotation(), engine::Quaternion::Euler(0, 90, 0));
    }
}

TEST_F(ObjectPoolTest, AParentIsTakenWithTheWorldPoseKept) {
    root.GetTransform().SetPosition({10, 0, 0});
    ObjectPool<Cleaner> pool(cleaner, nullptr, 1);
    pool.Instances().front()->GetTransform().SetPosition({1, 1, 1});
    // The position is a world position: with the unrotated parent at x = 10, world x = 2 becomes
    // local x = 2 - 10 = -8.
    Cleaner& got = pool.GetObject(&root.GetTransform(), {2, 0, 0}, engine::Quaternion::identity);
    EXPECT_EQ(got.GetTransform().Parent(), &root.GetTransform());
    EXPECT_EQ(got.GetTransform().Position(), engine::Vector3(2, 0, 0));
    EXPECT_EQ(got.GetTransform().LocalPosition(), engine::Vector3(-8, 0, 0));
}

TEST_F(ObjectPoolTest, ReleaseDestroysTheFreeInstancesAndKeepsThoseInUse) {
    ObjectPool<Cleaner> pool(cleaner, nullptr, 5);
    Cleaner& inUse1 = pool.GetObject(nullptr, engine::Vector3::zero, engine::Quaternion::identity);
    Cleaner& inUse2 = pool.GetObject(nullptr, engine::Vector3::zero, engine::Quaternion::identity);
    // Two of the five instances are active, so three are destroyed and the two in use stay listed
    // in their creation order.
    pool.Release();
    EndFrame();
    const std::vector<Cleaner*> left = pool.Instances();
    EXPECT_EQ(left, (std::vector<Cleaner*>{&inUse1, &inUse2}));
    EXPECT_TRUE(inUse1.GetGameObject().ActiveSelf());
}

TEST_F(ObjectPoolTest, AnInstanceDestroyedElsewhereIsNeverHandedOut) {
    ObjectPool<Cleaner> pool(cleaner, nullptr, 2);
    engine::Object::Destroy(pool.Instances().front()->GetGameObject());
    Cleaner* second = pool.Instances().back();
    // Destroy requested, still alive this frame: not free.
    EXPECT_EQ(&pool.GetObject(nullptr, engine::Vector3::zero, engine::Quaternion::identity), second);
    EndFrame();
    EXPECT_EQ(pool.Instances(), (std::vector<Cleaner*>{second}));
    // second was handed out before the frame and is still active, so nothing is free and the pool
    // grows from one live instance back to two.
    Cleaner& fresh = pool.GetObject(nullptr, engine::Vector3::zero, engine::Quaternion::identity);
    EXPECT_NE(&fresh, second);
    EXPECT_EQ(pool.Instances().size(), 2u);
}

}  // namespace
}  // namespace game::Utils::ObjectPool
