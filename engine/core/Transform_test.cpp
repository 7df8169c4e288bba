/*
 * Checks transform hierarchies: how world values compose from local ones, re-parenting, sibling
 * order, movement in own or world axes, and change notification. The fixture gives each test its
 * own runtime and log capture, and the tests build their trees through Make. Expected numbers are
 * worked out by hand for a left-handed frame where a yaw of 90 turns +z into +x and +x into -z,
 * and vectors are compared through ExpectNear. The observer tests count callbacks with
 * CountingObserver, so they depend on the order in which the changes are made.
 */
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TransformObserver.h"

namespace engine {
namespace {

// Compares axis by axis with an absolute tolerance of 1e-4, so a failure names the axis that is
// off. Euler angles get no wrapping: 0 and 360 would not match, so expected angles must be written
// in the form the transform reads back.
void ExpectNear(const Vector3& a, const Vector3& b, const char* what = "") {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

class TransformTest : public ::testing::Test {
protected:
    Transform& Make(const char* name, Transform* parent = nullptr) {
        return GameObject::Create(name, parent).GetTransform();
    }
    // Declared before the runtime so that it is constructed first and destroyed last, which keeps
    // it in place while the runtime starts and shuts down.
    LogCapture capture;
    Runtime runtime;
};

TEST_F(TransformTest, WorldValuesComposeThroughParents) {
    Transform& parent = Make("parent");
    parent.SetLocalPosition({1, 2, 3});
    parent.SetLocalEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});
    Transform& child = Make("child", &parent);
    child.SetLocalPosition({1, 0, 0});
    child.SetLocalEulerAngles({0, 90, 0});
    child.SetLocalScale({1, 3, 1});

    // 90 degrees about up turns +x into -z (left-handed, clockwise seen from above).
    ExpectNear(child.Position(), {1, 2, 1}, "position");
    // Both yaws are about the same axis, so they add: 90 + 90 = 180.
    ExpectNear(child.EulerAngles(), {0, 180, 0}, "euler");
    ExpectNear(child.LocalEulerAngles(), {0, 90, 0}, "local euler");
    // Scales multiply per axis: 2 * 1, 2 * 3, 2 * 1.
    ExpectNear(child.LossyScale(), {2, 6, 2}, "lossy scale");
    ExpectNear(child.Forward(), {0, 0, -1}, "forward");
    // Scale, then rotate, then move: (0, 0, 1) becomes (0, 0, 2), the yaw makes it (2, 0, 0), and
    // adding the parent's position gives (3, 2, 3). The direction and vector variants below leave
    // out the move, and the direction one the scale too.
    ExpectNear(parent.TransformPoint({0, 0, 1}), {3, 2, 3}, "transform point");
    ExpectNear(parent.InverseTransformPoint({3, 2, 3}), {0, 0, 1}, "inverse point");
    ExpectNear(parent.TransformDirection({0, 0, 1}), {1, 0, 0}, "direction ignores scale");
    ExpectNear(parent.TransformVector({0, 0, 1}), {2, 0, 0}, "vector is scaled");
    ExpectNear(parent.InverseTransformVector({2, 0, 0}), {0, 0, 1}, "inverse vector");
    ExpectNear(parent.InverseTransformDirection({1, 0, 0}), {0, 0, 1}, "inverse direction");
    ExpectNear(child.LocalToWorldMatrix().MultiplyPoint3x4({0, 0, 0}), child.Position(), "matrix");
    ExpectNear(child.WorldToLocalMatrix().MultiplyPoint3x4(child.Position()), {0, 0, 0}, "inverse matrix");

    // The setter must undo the parent in reverse order: the offset from the parent is (-1, -2,
    // -3), turning it back by 90 gives (3, -2, -1), and halving for the scale gives (1.5, -1,
    // -0.5).
    child.SetPosition({0, 0, 0});
    ExpectNear(child.Position(), {0, 0, 0}, "set world position");
    ExpectNear(child.LocalPosition(), {1.5f, -1, -0.5f}, "local from world");
    child.SetRotation(Quaternion::identity);
    ExpectNear(child.EulerAngles(), {0, 0, 0}, "set world rotation");
    // World yaw 0 under a parent at 90 needs a local yaw of -90, which reads back as 270.
    ExpectNear(child.LocalEulerAngles(), {0, 270, 0}, "local rotation from world");
}

TEST_F(TransformTest, AxesAndEulerReadBack) {
    struct Case {
        Vector3 euler;
        Vector3 forward, up, right, readBack;
    };
    // Each row gives the angles set, the three axes expected and the angles read back. The last
    // two rows read back differently from what was set: -90 returns as 270, and a pitch of 120
    // returns as (60, 180, 180), another spelling of the same orientation.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}, {0, 0, 0}},
        {{0, 90, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}, {0, 90, 0}},
        {{90, 0, 0}, {0, -1, 0}, {0, 0, 1}, {1, 0, 0}, {90, 0, 0}},
        {{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}, {0, 1, 0}, {0, 0, 90}},
        {{-90, 0, 0}, {0, 1, 0}, {0, 0, -1}, {1, 0, 0}, {270, 0, 0}},
        {{120, 0, 0}, {0, -0.866025f, -0.5f}, {0, -0.5f, 0.866025f}, {1, 0, 0}, {60, 180, 180}},
    };
    for (const Case& c : cases) {
        Transform& t = Make("t");
        t.SetEulerAngles(c.euler);
        ExpectNear(t.Forward(), c.forward, "forward");
        ExpectNear(t.Up(), c.up, "up");
        ExpectNear(t.Right(), c.right, "right");
        ExpectNear(t.Back(), -c.forward, "back");
        ExpectNear(t.EulerAngles(), c.readBack, "read back");
    }
}

TEST_F(TransformTest, SetParentKeepsWorldPoseByDefaultOrTheLocalPoseWhenAsked) {
    Transform& parent = Make("parent");
    parent.SetPosition({10, 0, 0});
    parent.SetEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});

    Transform& kept = Make("kept");
    kept.SetPosition({5, 0, 0});
    kept.SetEulerAngles({0, 45, 0});
    kept.SetParent(&parent);  // keeps the world pose
    // The world pose stays, so the local one has to absorb the parent. The offset (-5, 0, 0)
    // turned back by 90 is (0, 0, -5), and half of that is the local (0, 0, -2.5).
    ExpectNear(kept.Position(), {5, 0, 0}, "kept position");
    ExpectNear(kept.EulerAngles(), {0, 45, 0}, "kept rotation");
    ExpectNear(kept.LossyScale(), {1, 1, 1}, "kept scale");
    ExpectNear(kept.LocalScale(), {0.5f, 0.5f, 0.5f}, "local scale compensates");
    ExpectNear(kept.LocalPosition(), {0, 0, -2.5f}, "local position");

    Transform& local = Make("local");
    local.SetPosition({5, 0, 0});
    local.SetParent(&parent, false);  // keeps the local pose
    ExpectNear(local.LocalPosition(), {5, 0, 0}, "local kept");
    // Here the local (5, 0, 0) is read in the new parent's space: doubled to (10, 0, 0), turned to
    // (0, 0, -10), then added to (10, 0, 0).
    ExpectNear(local.Position(), {10, 0, -10}, "world moved");

    // Detaching also keeps the world pose by default, so the halved scale and the shifted position
    // turn back into the original values.
    kept.SetParent(nullptr);
    EXPECT_EQ(kept.Parent(), nullptr);
    ExpectNear(kept.LocalPosition(), {5, 0, 0}, "back at the root");
    ExpectNear(kept.LocalScale(), {1, 1, 1}, "root scale");
    EXPECT_EQ(kept.GetGameObject().GetScene(), &SceneManager::GetActiveScene());
}

TEST_F(TransformTest, SetParentRefusesCycles) {
    Transform& a = Make("a");
    Transform& b = Make("b", &a);
    // Both calls must leave the tree as it was: the first would put a under its own child, the
    // second under itself.
    a.SetParent(&b);
    a.SetParent(&a);
    EXPECT_EQ(a.Parent(), nullptr);
    EXPECT_EQ(b.Parent(), &a);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "child of its own subtree"));
    EXPECT_TRUE(b.IsChildOf(a));
    // A transform counts as a child of itself, which is why the test above for b under a has to be
    // paired with the reverse one below.
    EXPECT_TRUE(b.IsChildOf(b));
    EXPECT_FALSE(a.IsChildOf(b));
    EXPECT_EQ(&b.Root(), &a);
}

TEST_F(TransformTest, SiblingOrder) {
    Transform& p = Make("p");
    Transform& a = Make("a", &p);
    Transform& b = Make("b", &p);
    Transform& c = Make("c", &p);
    // Joins the one-letter child names in order, so the whole sibling order can be compared as one
    // short string.
    auto names = [&] {
        std::string out;
        for (Transform* t : p.Children())
            out += t->Name();
        return out;
    };
    EXPECT_EQ(names(), "abc");
    EXPECT_EQ(c.SiblingIndex(), 2u);
    c.SetAsFirstSibling();
    EXPECT_EQ(names(), "cab");
    // The index is the final position once c has been taken out: "ab" with c put at 1 gives "acb".
    c.SetSiblingIndex(1);
    EXPECT_EQ(names(), "acb");
    a.SetAsLastSibling();
    EXPECT_EQ(names(), "cba");
    b.SetSiblingIndex(99);  // clamped
    EXPECT_EQ(names(), "cab");
    EXPECT_EQ(&p.GetChild(0), &c);
    EXPECT_EQ(p.ChildCount(), 3u);
    b.SetParent(nullptr);
    a.SetParent(&p);  // same parent: unchanged
    EXPECT_EQ(names(), "ca");

    // Roots are ordered in their scene.
    const std::size_t last = b.SiblingIndex();
    EXPECT_EQ(SceneManager::GetActiveScene().GetRootGameObjects().at(last), &b.GetGameObject());
    b.SetAsFirstSibling();
    EXPECT_EQ(SceneManager::GetActiveScene().GetRootGameObjects().front(), &b.GetGameObject());
}

TEST_F(TransformTest, TranslateRotateLookAtAndFind) {
    Transform& t = Make("t");
    t.SetEulerAngles({0, 90, 0});
    t.Translate({0, 0, 1});  // own axes: forward is world right
    ExpectNear(t.Position(), {1, 0, 0}, "translate self");
    t.Translate({0, 0, 1}, Space::World);
    ExpectNear(t.Position(), {1, 0, 1}, "translate world");

    t.SetRotation(Quaternion::identity);
    t.Rotate({90, 0, 0});                // pitch about own x
    t.Rotate({0, 90, 0}, Space::World);  // then yaw about world up
    // The pitch points forward down and up along +z. The world yaw then leaves forward alone, as
    // it lies on the yaw axis, and swings up from +z to +x.
    ExpectNear(t.Forward(), {0, -1, 0}, "rotate forward");
    ExpectNear(t.Up(), {1, 0, 0}, "rotate up");
    t.SetRotation(Quaternion::identity);
    t.Rotate(Vector3::forward, 90);            // about local z
    ExpectNear(t.Right(), {0, 1, 0}, "roll");  // same as Euler(0, 0, 90)

    t.SetPosition({0, 0, 0});
    t.SetRotation(Quaternion::identity);
    t.LookAt(Vector3{0, 0, -5});
    ExpectNear(t.Forward(), {0, 0, -1}, "look back");
    t.LookAt(Vector3{0, 0, 0});  // at its own position: unchanged
    ExpectNear(t.Forward(), {0, 0, -1}, "look at self");

    t.SetPosition({1, 0, 0});
    t.SetRotation(Quaternion::identity);
    t.RotateAround({0, 0, 0}, Vector3::up, 90);
    // The offset from the pivot is (1, 0, 0), which a yaw of 90 takes to (0, 0, -1). The same turn
    // is applied to the rotation.
    ExpectNear(t.Position(), {0, 0, -1}, "rotate around");
    ExpectNear(t.Forward(), {1, 0, 0}, "rotate around turns too");

    Transform& child = Make("arm", &t);
    Transform& hand = Make("hand", &child);
    EXPECT_EQ(t.Find("arm/hand"), &hand);
    EXPECT_EQ(t.Find("arm"), &child);
    // A path starts at the direct children, so a grandchild is not found by its bare name.
    EXPECT_EQ(t.Find("hand"), nullptr);
    EXPECT_EQ(t.Find(""), nullptr);
}

struct CountingObserver final : TransformObserver {
    int told = 0;
    void TransformChanged() override { ++told; }
};

TEST_F(TransformTest, ObserversHearOfChangesToTheirTransformAndItsAncestorsOnly) {
    Transform& root = Make("root");
    Transform& middle = Make("middle", &root);
    Transform& leaf = Make("leaf", &middle);
    Transform& sibling = Make("sibling", &root);
    Transform& other = Make("other");
    CountingObserver observer;
    observer.Observe(&leaf);

    struct Case {
        const char* what;
        std::function<void()> change;
        bool told;
    };
    // The rows run in order on one shared tree and build on each other. The repeated position
    // relies on the row before it, and moving middle under other swaps which of root and other is
    // an ancestor of leaf for the rows that follow.
    const Case cases[] = {
        {"own local position",
         [&] {
             leaf.SetLocalPosition({1, 0, 0});
         },
         true},
        {"the same position again",
         [&] {
             leaf.SetLocalPosition({1, 0, 0});
         },
         false},
        {"own world position",
         [&] {
             leaf.SetPosition({4, 0, 0});
         },
         true},
        {"the same rotation", [&] { leaf.SetLocalRotation(Quaternion::identity); }, false},
        {"an ancestor's rotation",
         [&] {
             root.SetLocalEulerAngles({0, 30, 0});
         },
         true},
        {"the parent's scale",
         [&] {
             middle.SetLocalScale({2, 2, 2});
         },
         true},
        {"a sibling branch",
         [&] {
             sibling.SetLocalPosition({5, 0, 0});
         },
         false},
        {"an unrelated transform",
         [&] {
             other.SetLocalPosition({5, 0, 0});
         },
         false},
        {"the parent's new parent", [&] { middle.SetParent(&other, false); }, true},
        {"the ancestor it left",
         [&] {
             root.SetLocalPosition({9, 9, 9});
         },
         false},
        {"the new ancestor",
         [&] {
             other.Rotate({0, 0, 10});
         },
         true},
        {"the object's layer", [&] { leaf.GetGameObject().SetLayer(8); }, true},
        {"the same layer", [&] { leaf.GetGameObject().SetLayer(8); }, false},
        {"a child's position",
         [&] {
             Make("child", &leaf).SetLocalPosition({1, 1, 1});
         },
         false},
    };
    for (const Case& c : cases) {
        observer.told = 0;
        c.change();
        // Only whether the observer was told is compared, so a change may notify more than once.
        EXPECT_EQ(observer.told > 0, c.told) << c.what;
    }

    observer.Observe(nullptr);
    leaf.SetLocalPosition({7, 0, 0});
    // The count is still zero from the last row, which expects silence, so no reset is needed
    // here.
    EXPECT_EQ(observer.told, 0) << "after it stopped";
    EXPECT_EQ(observer.Observed(), nullptr);
}

TEST_F(TransformTest, ObservingFollowsAReplacedTransformAndEndsWithEitherSide) {
    GameObject& go = GameObject::Create("object");
    CountingObserver observer;
    observer.Observe(&go.GetTransform());
    Transform& replacement = go.ReplaceTransform(std::make_unique<Transform>());
    EXPECT_EQ(observer.Observed(), &replacement);
    // Drops whatever the swap itself reported, so the next check counts the scale change alone.
    observer.told = 0;
    replacement.SetLocalScale({3, 3, 3});
    EXPECT_EQ(observer.told, 1) << "the new transform tells";

    {
        CountingObserver shortLived;
        shortLived.Observe(&replacement);
    }
    replacement.SetLocalPosition({1, 2, 3});  // must not reach the observer that went
    // One for the scale and one for the position, since the count was not reset in between.
    EXPECT_EQ(observer.told, 2);

    Object::Destroy(go);
    // The check waits for a frame, so it does not demand that the transform is gone as soon as
    // Destroy returns.
    runtime.Frame(0.02f);
    EXPECT_EQ(observer.Observed(), nullptr) << "the transform went";
}

}  // namespace
}  // namespace engine
