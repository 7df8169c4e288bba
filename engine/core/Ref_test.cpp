/*
 * Checks when a Ref turns null, what it compares and hashes by, and how it casts and empties.
 * Objects live under a Runtime local to the test, and a call to Frame carries out the destruction
 * that Destroy has only requested.
 */
#include "engine/core/Ref.h"

#include <gtest/gtest.h>

#include <unordered_set>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

struct ICollectable {
    virtual ~ICollectable() = default;
};
class Coin final : public Component, public ICollectable {
public:
    ENGINE_COMPONENT(Coin)
};

TEST(Ref, ReadsNullOnlyOnceTheObjectIsDestroyedAtTheEndOfTheFrame) {
    Runtime runtime;
    GameObject& go = GameObject::Create("coin");
    Coin& coin = go.AddComponent<Coin>();
    Ref<GameObject> object(go);
    Ref<Coin> component(coin);
    // ICollectable does not derive from Object, so Ref finds the engine object by a dynamic_cast
    // across to the Component side of Coin.
    Ref<ICollectable> asInterface(static_cast<ICollectable*>(&coin));
    Ref<Component> upcast = component;
    Ref<Coin> copy = component;
    EXPECT_EQ(asInterface.GetObject(), &coin);

    Object::Destroy(object);
    EXPECT_EQ(object.Get(), &go);  // Destroy is deferred
    EXPECT_TRUE(asInterface);

    runtime.Frame(0.02f);
    // The component Refs die as well, since destroying a GameObject destroys its components with
    // it.
    for (bool alive :
         {object.IsAlive(), component.IsAlive(), asInterface.IsAlive(), upcast.IsAlive(), copy.IsAlive()}) {
        EXPECT_FALSE(alive);
    }
    EXPECT_TRUE(component == nullptr);
    EXPECT_EQ(component.Get(), nullptr);
    EXPECT_THROW((void)component->Enabled(), MissingReferenceError);
    EXPECT_THROW((void)*object, MissingReferenceError);
    Object::Destroy(component);  // destroying a dead Ref is a no-op
    runtime.Frame(0.02f);
}

TEST(Ref, IdentityAndHashingSurviveDestruction) {
    Runtime runtime;
    Ref<GameObject> a(GameObject::Create("a"));
    Ref<GameObject> b(GameObject::Create("b"));
    // The hash uses the stored pointers and not liveness, so the keys can still be found after
    // both objects die.
    std::unordered_set<Ref<GameObject>> set{a, b};
    Object::Destroy(a);
    Object::Destroy(b);
    runtime.Frame(0.02f);
    EXPECT_NE(a, b);  // two dead Refs to different objects stay different keys
    EXPECT_EQ(set.count(a), 1u);
    EXPECT_EQ(set.count(b), 1u);
    EXPECT_EQ(Ref<GameObject>(), Ref<GameObject>(nullptr));
}

TEST(Ref, CastAndEmpty) {
    Runtime runtime;
    Coin& coin = GameObject::Create("c").AddComponent<Coin>();
    Ref<Component> base(coin);
    EXPECT_EQ(RefCast<Coin>(base).Get(), &coin);
    // The failed dynamic_cast gives a null pointer and so an empty Ref.
    EXPECT_FALSE(RefCast<Transform>(base));
    Ref<Coin> empty;
    EXPECT_FALSE(empty);
    EXPECT_EQ(empty.GetObject(), nullptr);
    empty = coin;
    EXPECT_TRUE(empty);
    empty.Reset();
    EXPECT_FALSE(empty);
}

TEST(Ref, OutlivesTheRuntime) {
    Ref<GameObject> ref;
    {
        Runtime runtime;
        // The Ref keeps a life record, not the object, so it can still be read and released after
        // the Runtime has destroyed the object.
        ref = GameObject::Create("x");
    }
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace engine
