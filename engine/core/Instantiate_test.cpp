/*
 * Tests tree copying from four sides: remapped references and wake order, components that cannot
 * be copied, placement under a parent, and the frame in which a copy starts. Small component
 * classes differ in how they support copying, and the fixture supplies a call log, a log capture
 * and a runtime. Gun records its state at Awake, which lets the tests prove that fields arrive
 * before callbacks run.
 */
#include "engine/core/Instantiate.h"

#include <gtest/gtest.h>

#include "engine/core/CloneMap.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Probe_test.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

using testing::CallLog;

// Copies itself by hand: NewInstance makes an empty Gun and CopyTo fills it, passing both
// references through the map.
class Gun final : public Component {
public:
    ENGINE_COMPONENT(Gun)
    int speed = 0;
    // Stays -1 until Awake runs. CopyTo leaves it out, so a copy cannot inherit the value from its
    // original.
    int speedAtAwake = -1;
    Ref<Transform> muzzle;
    Ref<GameObject> target;
    std::unique_ptr<Component> NewInstance() const override { return std::make_unique<Gun>(); }
    void CopyTo(Component& copy, const CloneMap& map) const override {
        auto& gun = static_cast<Gun&>(copy);
        gun.speed = speed;
        gun.muzzle = map.Map(muzzle);
        gun.target = map.Map(target);
    }
    void Awake() override { speedAtAwake = speed; }
};

// Overrides neither NewInstance nor CopyTo, so copying it relies on ComponentRegistry and the
// field copier.
class Registered final : public Component {
public:
    ENGINE_COMPONENT(Registered)
    int value = 0;
};

// Has no copy support of its own and is never registered, which makes it the component that gets
// left out.
class Unknown final : public Component {
public:
    ENGINE_COMPONENT(Unknown)
};

class InstantiateTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the runtime goes first, while the call log and
    // the capture still exist for anything its teardown reports.
    CallLog log;
    LogCapture capture;
    Runtime runtime;
};

TEST_F(InstantiateTest, CopiesATemplateTreeWithRemappedReferences) {
    GameObject& outside = GameObject::Create("target");
    GameObject& templ = GameObject::CreateDormant("Gun");
    templ.SetLayer(8);
    templ.SetTag("Weapon");
    templ.GetTransform().SetLocalScale({2, 2, 2});
    GameObject& muzzle = GameObject::Create("Muzzle", &templ.GetTransform());
    muzzle.GetTransform().SetLocalPosition({0, 0, 1});
    GameObject& sleeping = GameObject::Create("Off", &templ.GetTransform());
    sleeping.SetActive(false);
    // The probe sits under an inactive child, so any wake-up there would show in the log checked
    // at the end.
    sleeping.AddComponent<testing::Probe>(log, "off");
    Gun& gun = templ.AddComponent<Gun>();
    gun.speed = 5;
    gun.muzzle = muzzle.GetTransform();
    gun.target = outside;

    // Starts at -2, a value Gun never holds here, so a hook that did not run is told apart from
    // one that ran before Awake and saw -1.
    int awakeBeforeHook = -2;
    InstantiateParams params;
    params.position = Vector3{3, 0, 0};
    params.beforeAwake = [&](GameObject& root) { awakeBeforeHook = root.GetComponent<Gun>()->speedAtAwake; };
    GameObject& copy = Instantiate(templ, params);

    EXPECT_EQ(copy.Name(), "Gun(Clone)");
    EXPECT_EQ(copy.GetTransform().GetChild(0).Name(), "Muzzle");
    EXPECT_EQ(copy.Layer(), 8);
    EXPECT_EQ(copy.Tag(), "Weapon");
    EXPECT_FALSE(copy.IsDormant());
    EXPECT_TRUE(copy.ActiveInHierarchy());
    Gun* copied = copy.GetComponent<Gun>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(awakeBeforeHook, -1);                                     // the hook ran before Awake
    EXPECT_EQ(copied->speedAtAwake, 5);                                 // fields were copied before Awake
    EXPECT_EQ(gun.speedAtAwake, -1);                                    // the template never wakes
    EXPECT_EQ(copied->muzzle.Get(), &copy.GetTransform().GetChild(0));  // inside the copy
    EXPECT_EQ(copied->target.Get(), &outside);                          // outside: unchanged
    // The muzzle's local z of 1 is doubled by the root's scale of 2. The root's own move to x = 3
    // leaves z alone.
    EXPECT_NEAR(copied->muzzle->Position().z, 2.0f, 1e-5f);
    EXPECT_NEAR(copy.GetTransform().Position().x, 3.0f, 1e-5f);
    EXPECT_FALSE(copy.GetTransform().GetChild(1).GetGameObject().ActiveSelf());
    EXPECT_EQ(log.Take(), "");  // the inactive child's component did not wake

    // A live, already renamed copy can be the original as well; the suffix is appended again
    // rather than replaced.
    GameObject& again = Instantiate(copy);
    EXPECT_EQ(again.Name(), "Gun(Clone)(Clone)");
}

TEST_F(InstantiateTest, ComponentsWithoutCopySupportAreLeftOutWithAnError) {
    ComponentRegistry::Register<Registered>();
    bool copierRan = false;
    // The copier is shared through ComponentRegistry and captures a local by reference, so it has
    // to be cleared before this test returns. The casts hold because Registered is the only
    // component here that reaches it.
    ComponentRegistry::SetFieldCopier([&](const Component& from, Component& to, const CloneMap&) {
        copierRan = true;
        static_cast<Registered&>(to).value = static_cast<const Registered&>(from).value;
    });
    GameObject& original = GameObject::Create("thing");
    original.AddComponent<Unknown>();
    original.AddComponent<Registered>().value = 9;
    GameObject& copy = Instantiate(original);
    ComponentRegistry::SetFieldCopier({});

    EXPECT_EQ(copy.GetComponent<Unknown>(), nullptr);
    ASSERT_NE(copy.GetComponent<Registered>(), nullptr);
    EXPECT_EQ(copy.GetComponent<Registered>()->value, 9);
    EXPECT_TRUE(copierRan);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Unknown on 'thing' cannot be copied"));
}

TEST_F(InstantiateTest, ParentPlacementAndComponentOverload) {
    Transform& parent = GameObject::Create("parent").GetTransform();
    parent.SetPosition({10, 0, 0});
    GameObject& original = GameObject::Create("o");
    original.GetTransform().SetPosition({1, 0, 0});
    Gun& gun = original.AddComponent<Gun>();
    gun.speed = 3;

    // The component overload copies the whole object and returns the matching Gun. Local x = 1
    // under a parent at x = 10 gives world x = 11.
    Gun& local = Instantiate(gun, &parent);  // keeps the local pose under the parent
    EXPECT_NE(&local, &gun);
    EXPECT_EQ(local.speed, 3);
    EXPECT_EQ(local.GetTransform().Parent(), &parent);
    EXPECT_NEAR(local.GetTransform().Position().x, 11.0f, 1e-5f);

    // With worldPositionStays the same original keeps world x = 1 despite the parent's offset.
    GameObject& world = Instantiate(original, &parent, true);
    EXPECT_NEAR(world.GetTransform().Position().x, 1.0f, 1e-5f);

    // An explicit position and rotation are world values even with a parent.
    GameObject& placed = Instantiate(original, Vector3{0, 5, 0}, Quaternion::Euler(0, 90, 0), &parent);
    EXPECT_NEAR(placed.GetTransform().Position().y, 5.0f, 1e-5f);
    EXPECT_NEAR(placed.GetTransform().EulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(InstantiateTest, CopyStartsOnTheNextFrame) {
    // A copy-constructible component can copy itself.
    struct Copyable final : testing::Probe {
        using Probe::Probe;
        // The copy constructor carries the probe's log and name over, so the copy reports under
        // the same "c". The Object base still gives it a new identity.
        std::unique_ptr<Component> NewInstance() const override { return std::make_unique<Copyable>(*this); }
    };
    GameObject& t2 = GameObject::CreateDormant("t2");
    t2.AddComponent<Copyable>(log, "c");
    Instantiate(t2);
    // Only the copy reports: the template is dormant and stays silent. Start is absent until the
    // frame below, where it precedes the first updates.
    EXPECT_EQ(log.Take(), "c.Awake c.OnEnable");
    runtime.Frame(0.02f);
    EXPECT_EQ(log.Take(), "c.Start c.FixedUpdate c.Update c.LateUpdate");
}

}  // namespace
}  // namespace engine
