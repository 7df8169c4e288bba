/*
 * Runs objects and components through a real Runtime, one frame at a time, and compares what
 * happened with an expected sequence of calls. Probe components write "id.Callback" entries to a
 * shared log, and a test can hang a hook on a callback through a probe's `on` map to create,
 * destroy or throw in the middle of a pass. Taking or clearing the log between steps ties each
 * expectation to the step just before it, so the order of those calls matters. The later tests
 * cover component lookups and their kept results, which passes reach which classes, layers, Find
 * and dormant trees.
 */
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Probe_test.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

using testing::CallLog;
using testing::Probe;

// One fixed step per frame keeps the expected sequences short.
constexpr float kStep = 0.02f;

// GoogleTest builds a new fixture for each test, so a test starts with its own Runtime and an
// empty log.
class GameObjectTest : public ::testing::Test {
protected:
    // Without an inactive or dormant parent the object is active when the Probe is added, so Awake
    // and OnEnable are in the log before this returns. Tests that only care about later calls
    // clear the log after their set-up. The id serves both as object name and as log prefix.
    Probe& Make(const std::string& id, Transform* parent = nullptr) {
        GameObject& go = GameObject::Create(id, parent);
        return go.AddComponent<Probe>(log, id);
    }
    void Frame() { runtime.Frame(kStep); }

    // Declared before `runtime` on purpose: members are destroyed in reverse order, so log and
    // capture are still there for whatever the runtime writes to them while it goes down.
    CallLog log;
    LogCapture capture;
    Runtime runtime;
};

TEST_F(GameObjectTest, CallbackOrderOverTheLifeOfAnObject) {
    Probe& a = Make("a");
    EXPECT_EQ(log.Take(), "a.Awake a.OnEnable");  // inside AddComponent

    Frame();
    EXPECT_EQ(log.Take(), "a.Start a.FixedUpdate a.Update a.LateUpdate");
    Frame();
    EXPECT_EQ(log.Take(), "a.FixedUpdate a.Update a.LateUpdate");

    Ref<Probe> ref(a);
    // The hook destroys its own object in the middle of Update. LateUpdate must still follow in
    // the same frame, and the Ref reads null only once the frame has ended.
    a.on["Update"] = [](Probe& p) { Object::Destroy(p.GetGameObject()); };
    Frame();
    // Still alive for the rest of the frame, destroyed at its end.
    EXPECT_EQ(log.Take(), "a.FixedUpdate a.Update a.LateUpdate a.OnDisable a.OnDestroy");
    EXPECT_FALSE(ref);
    Frame();
    EXPECT_EQ(log.Take(), "");
}

TEST_F(GameObjectTest, ObjectsCreatedDuringAFrameStartOnTheNextFrame) {
    Probe& a = Make("a");
    Frame();
    log.Clear();

    a.on["Update"] = [&](Probe&) {
        a.on.erase("Update");
        Make("b");  // wakes at once, but gets no Update this frame
        Probe& c = Make("c");
        Object::Destroy(c.GetGameObject());  // created and destroyed in the same frame: never starts
    };
    Frame();
    // c wakes and is torn down within the frame, so it gets OnDisable and OnDestroy but no Start.
    // The teardown comes after a.LateUpdate, since destruction waits for the end of the frame.
    EXPECT_EQ(
        log.Take(),
        "a.FixedUpdate a.Update b.Awake b.OnEnable c.Awake c.OnEnable a.LateUpdate c.OnDisable c.OnDestroy");
    // All pending Starts run before the first FixedUpdate, so b.Start precedes a.FixedUpdate
    // although a is the older object.
    Frame();
    EXPECT_EQ(log.Take(), "b.Start a.FixedUpdate b.FixedUpdate a.Update b.Update a.LateUpdate b.LateUpdate");
}

TEST_F(GameObjectTest, ObjectCreatedInStartStartsNextFrame) {
    Probe& a = Make("a");
    // b is added while the Starts are being run. It must not join that round, or b.Start would
    // show up in the first frame.
    a.on["Start"] = [&](Probe&) { Make("b"); };
    log.Clear();
    Frame();
    EXPECT_EQ(log.Take(), "a.Start b.Awake b.OnEnable a.FixedUpdate a.Update a.LateUpdate");
    Frame();
    EXPECT_EQ(log.Take(), "b.Start a.FixedUpdate b.FixedUpdate a.Update b.Update a.LateUpdate b.LateUpdate");
}

TEST_F(GameObjectTest, SetUpAfterCreationComesBeforeStart) {
    Probe& a = Make("a");
    // Starts at a value other than 42, so the test also fails if Start never runs.
    int seenInStart = -1;
    a.on["Start"] = [&](Probe& p) { seenInStart = p.value; };
    a.value = 42;  // what an instantiator does right after creating the object
    Frame();
    EXPECT_EQ(seenInStart, 42);
}

TEST_F(GameObjectTest, StartsRunInCreationOrder) {
    GameObject& first = GameObject::Create("first");
    first.SetActive(false);
    // Added while the object is inactive, so it neither wakes nor logs until SetActive(true)
    // below. By then "second" is already awake, which makes creation order and activation order
    // differ.
    first.AddComponent<Probe>(log, "first");
    Make("second");
    first.SetActive(true);  // enabled after "second", created before it
    log.Clear();
    Frame();
    // Only the first two entries matter here; the update passes of the same frame follow them.
    EXPECT_EQ(log.calls.at(0), "first.Start");
    EXPECT_EQ(log.calls.at(1), "second.Start");
}

TEST_F(GameObjectTest, ExceptionInCallbackIsLoggedWithClassAndTheFrameGoesOn) {
    Probe& a = Make("a");
    Make("b");
    // The probe logs the call before it runs the hook, so a.Update is in the expected sequence
    // although it throws. b.Update and a.LateUpdate show that neither the pass nor the component
    // itself is dropped.
    a.on["Update"] = [](Probe&) { throw std::runtime_error("boom"); };
    log.Clear();
    Frame();
    EXPECT_TRUE(capture.Contains(LogLevel::Exception, "Probe.Update: boom"));
    EXPECT_EQ(log.Take(),
              "a.Start b.Start a.FixedUpdate b.FixedUpdate a.Update b.Update a.LateUpdate b.LateUpdate");
}

TEST_F(GameObjectTest, SetActiveCascadesOverTheSubtree) {
    Probe& p = Make("p");
    Probe& c = Make("c", &p.GetTransform());
    Probe& g = Make("g", &c.GetTransform());
    Frame();
    log.Clear();

    p.GetGameObject().SetActive(false);
    EXPECT_EQ(log.Take(), "p.OnDisable c.OnDisable g.OnDisable");
    // Only the effective state of the children changed. Their own flags are kept, which is what
    // lets them come back with the parent.
    EXPECT_TRUE(c.GetGameObject().ActiveSelf());
    EXPECT_FALSE(c.GetGameObject().ActiveInHierarchy());
    EXPECT_FALSE(c.IsActiveAndEnabled());

    c.GetGameObject().SetActive(false);  // no effective change: no callbacks
    EXPECT_EQ(log.Take(), "");
    Frame();
    EXPECT_EQ(log.Take(), "");  // nothing inactive updates

    p.GetGameObject().SetActive(true);  // c stays off by its own flag, and g with it
    EXPECT_EQ(log.Take(), "p.OnEnable");
    EXPECT_FALSE(g.GetGameObject().ActiveInHierarchy());
    c.GetGameObject().SetActive(true);
    EXPECT_EQ(log.Take(), "c.OnEnable g.OnEnable");
}

TEST_F(GameObjectTest, InactiveObjectWakesOnFirstActivationAndDisabledComponentOnlyWakes) {
    GameObject& go = GameObject::Create("go");
    go.SetActive(false);
    Probe& a = go.AddComponent<Probe>(log, "a");
    EXPECT_EQ(log.Take(), "");
    Frame();
    EXPECT_EQ(log.Take(), "");

    // Disabled before its first activation: Awake depends on the object being active, OnEnable on
    // the component being enabled as well.
    a.SetEnabled(false);
    go.SetActive(true);
    EXPECT_EQ(log.Take(), "a.Awake");  // disabled: awake but not enabled
    Frame();
    EXPECT_EQ(log.Take(), "");

    a.SetEnabled(true);
    EXPECT_EQ(log.Take(), "a.OnEnable");
    // Start was held back during the frame in which the component was awake but disabled, and
    // comes with the first frame after it is enabled.
    Frame();
    EXPECT_EQ(log.Take(), "a.Start a.FixedUpdate a.Update a.LateUpdate");
    a.SetEnabled(false);
    EXPECT_EQ(log.Take(), "a.OnDisable");
}

TEST_F(GameObjectTest, ComponentDisabledBeforeItsStartStartsWhenEnabledAgain) {
    Probe& a = Make("a");
    a.SetEnabled(false);
    // Two frames pass while the Start is pending. It must be neither run nor forgotten for a
    // disabled component.
    Frame();
    Frame();
    a.SetEnabled(true);
    log.Clear();
    Frame();
    EXPECT_EQ(log.Take(), "a.Start a.FixedUpdate a.Update a.LateUpdate");
}

TEST_F(GameObjectTest, ReparentingUnderAnInactiveParentDisables) {
    Probe& off = Make("off");
    off.GetGameObject().SetActive(false);
    Probe& a = Make("a");
    log.Clear();
    // The object's own flag stays true. Its effective state follows the new parent, so moving it
    // back to the scene root with a null parent enables it again.
    a.GetTransform().SetParent(&off.GetTransform());
    EXPECT_EQ(log.Take(), "a.OnDisable");
    a.GetTransform().SetParent(nullptr);
    EXPECT_EQ(log.Take(), "a.OnEnable");
}

TEST_F(GameObjectTest, DestroyIsDeferredAndTakesTheWholeSubtree) {
    Probe& p = Make("p");
    Probe& c = Make("c", &p.GetTransform());
    Frame();
    log.Clear();
    Ref<GameObject> parent(p.GetGameObject());
    Ref<Probe> child(c);
    bool tokenCancelled = false;
    // The token must fire with the real destruction at the end of the frame, not with the request,
    // hence the check for false before Frame().
    c.DestroyToken().Register([&] { tokenCancelled = true; });

    Object::Destroy(p.GetGameObject());
    Object::Destroy(p.GetGameObject());  // twice: still one destruction
    EXPECT_TRUE(parent);
    EXPECT_TRUE(child);
    // Only the parent object was passed to Destroy, yet a component on its child already reports
    // the request.
    EXPECT_TRUE(c.IsDestroyRequested());
    EXPECT_TRUE(c.GetGameObject().ActiveInHierarchy());
    EXPECT_FALSE(tokenCancelled);

    Frame();
    // Teardown goes over the tree twice: OnDisable for parent and child first, then OnDestroy for
    // both. No OnDestroy therefore runs while another object of the tree is still enabled.
    EXPECT_EQ(log.Take(),
              "p.FixedUpdate c.FixedUpdate p.Update c.Update p.LateUpdate c.LateUpdate"
              " p.OnDisable c.OnDisable p.OnDestroy c.OnDestroy");
    EXPECT_FALSE(parent);
    EXPECT_FALSE(child);
    EXPECT_TRUE(tokenCancelled);
}

TEST_F(GameObjectTest, DestroyCallbacksStillRunGameCode) {
    Probe& keeper = Make("keeper");
    Probe& a = Make("a");
    Ref<GameObject> created;
    // Runs at the end of the frame, while destruction is already under way. The list of pending
    // destructions must therefore accept new entries, and keeper has to be gone when the same
    // Frame() returns.
    a.on["OnDestroy"] = [&](Probe&) {
        keeper.value = 7;                                   // other objects are usable
        created = GameObject::Create("made in OnDestroy");  // and new ones survive
        Object::Destroy(keeper.GetGameObject());            // a destroy from a destroy callback: same frame
    };
    Object::Destroy(a.GetGameObject());
    Frame();
    EXPECT_TRUE(created);
    EXPECT_EQ(GameObject::Find("keeper"), nullptr);
    EXPECT_NE(log.Join().find("keeper.OnDestroy"), std::string::npos);
}

TEST_F(GameObjectTest, DestroyingAComponentRemovesOnlyIt) {
    Probe& a = Make("a");
    GameObject& go = a.GetGameObject();
    Probe& second = go.AddComponent<Probe>(log, "second");
    Frame();
    log.Clear();
    Object::Destroy(second);
    Object::Destroy(go.GetTransform());  // refused
    Frame();
    EXPECT_EQ(log.Take(),
              "a.FixedUpdate second.FixedUpdate a.Update second.Update a.LateUpdate second.LateUpdate"
              " second.OnDisable second.OnDestroy");
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Can't destroy Transform"));
    // The Transform and the first Probe are left of three components.
    EXPECT_EQ(go.ComponentCount(), 2u);
    EXPECT_EQ(go.GetComponents<Probe>().size(), 1u);
}

TEST_F(GameObjectTest, DestroyingAnInactiveObjectRunsOnDestroyOnlyForWhatWoke) {
    // This one woke inside Make and was disabled before the log was cleared, so its teardown logs
    // OnDestroy without a second OnDisable. The other never woke and must stay silent.
    Probe& woke = Make("woke");
    woke.GetGameObject().SetActive(false);
    GameObject& never = GameObject::Create("never");
    never.SetActive(false);
    never.AddComponent<Probe>(log, "never");
    log.Clear();
    Object::Destroy(woke.GetGameObject());
    Object::Destroy(never);
    Frame();
    EXPECT_EQ(log.Take(), "woke.OnDestroy");
}

TEST_F(GameObjectTest, ShutdownDestroysEverythingWithCallbacks) {
    // No frame runs before the shutdown, so the sequence has no Start, but OnDisable and OnDestroy
    // still come in pairs with what woke.
    Make("a");
    runtime.Shutdown();
    EXPECT_EQ(log.Take(), "a.Awake a.OnEnable a.OnDisable a.OnDestroy");
}

// Not related to Component, so a lookup by this type has to cross from one base to the other with
// dynamic_cast.
struct IInteractable {
    virtual ~IInteractable() = default;
    virtual int Id() const = 0;
};
// The interface is the second base, so its address inside the object can differ from that of the
// Component. A lookup must hand out the converted pointer, not the Component address under another
// type.
class InteractableBase : public Component, public IInteractable {
public:
    ENGINE_COMPONENT(InteractableBase)
    int Id() const override { return 1; }
};
// Returns 2 where its base returns 1, so an Id() call tells which class was found.
class Door final : public InteractableBase {
public:
    ENGINE_COMPONENT(Door)
    int Id() const override { return 2; }
};
class Lamp final : public Component {
public:
    ENGINE_COMPONENT(Lamp)
};

TEST_F(GameObjectTest, LookupByClassBaseAndInterface) {
    GameObject& go = GameObject::Create("go");
    go.AddComponent<Lamp>();
    Door& door = go.AddComponent<Door>();
    EXPECT_EQ(go.GetComponent<Door>(), &door);
    EXPECT_EQ(go.GetComponent<InteractableBase>(), &door);
    EXPECT_EQ(go.GetComponent<IInteractable>()->Id(), 2);
    // Every component matches this type, and the Transform at index 0 comes first.
    EXPECT_EQ(go.GetComponent<Component>(), &go.GetTransform());
    EXPECT_EQ(go.GetComponent<Probe>(), nullptr);
    Lamp* lamp = nullptr;
    // Asked through the door: a component forwards its lookups to its object and so finds its
    // siblings.
    EXPECT_TRUE(door.TryGetComponent(lamp));
    EXPECT_EQ(go.GetComponents<Component>().size(), 3u);
}

TEST_F(GameObjectTest, LookupsFollowComponentsAddedDestroyedAndTheTransformReplaced) {
    GameObject& go = GameObject::Create("go");
    // The empty result is kept too, as a range with count 0. If AddComponent didn't drop it, the
    // lookup after adding the Door would still give null.
    EXPECT_EQ(go.GetComponent<IInteractable>(), nullptr);  // looked up before anything matches
    Door& first = go.AddComponent<Door>();
    EXPECT_EQ(go.GetComponent<IInteractable>()->Id(), 2);
    Lamp& lamp = go.AddComponent<Lamp>();
    InteractableBase& second = go.AddComponent<InteractableBase>();
    std::vector<int> ids;
    // Lamp sits between the two matches and is passed over: Door gives 2, then InteractableBase
    // gives 1.
    go.ForEachComponent<IInteractable>([&ids](IInteractable& i) { ids.push_back(i.Id()); });
    EXPECT_EQ(ids, (std::vector<int>{2, 1}));
    EXPECT_EQ(go.GetComponents<Component>().size(), 4u);

    Object::Destroy(first);
    Object::Destroy(lamp);
    Frame();
    // The kept match pointed at the destroyed Door. Removal at the end of the frame must drop it,
    // or this lookup would return a dangling pointer.
    EXPECT_EQ(go.GetComponent<IInteractable>(), &second);
    EXPECT_EQ(go.GetComponent<Lamp>(), nullptr);
    EXPECT_EQ(go.GetComponents<Component>().size(), 2u);

    struct Wide final : Transform {
        ENGINE_COMPONENT(Wide)
    };
    // Replacing the Transform changes slot 0, so kept lookups for both Transform and Component
    // have to be dropped. The new one takes the same slot and is still the first match.
    Wide& wide = go.ReplaceTransform<Wide>();
    EXPECT_EQ(go.GetComponent<Transform>(), &wide);
    EXPECT_EQ(go.GetComponent<Component>(), &wide);
}

// Counts its own calls of the three passes.
class Ticker : public Component {
public:
    ENGINE_COMPONENT(Ticker)
    int updates = 0;
    int lateUpdates = 0;
    int fixedUpdates = 0;
};
// Overrides Update alone, so the other two counters must stay at 0.
class UpdateTicker : public Ticker {
public:
    ENGINE_COMPONENT(UpdateTicker)
    void Update() override { ++updates; }
};
// The override comes from the base; this class declares none of its own.
class DerivedUpdateTicker final : public UpdateTicker {
public:
    ENGINE_COMPONENT(DerivedUpdateTicker)
};
// A virtual call goes by the access in the class it is made through, so overrides that are private
// here must be found and called like public ones.
class PrivateTicker final : public Ticker {
public:
    ENGINE_COMPONENT(PrivateTicker)

private:
    void LateUpdate() override { ++lateUpdates; }
    void FixedUpdate() override { ++fixedUpdates; }
};

TEST_F(GameObjectTest, EveryPassReachesTheComponentsThatOverrideItHoweverTheyWereMade) {
    GameObject& go = GameObject::Create("go");
    struct Case {
        const char* name;
        Ticker* ticker;
        int updates, lateUpdates, fixedUpdates;
    };
    // The components share one object, and the pointers stay good while more are added because
    // each component has its own heap allocation. AddComponent<T> works out the passes from T; the
    // ready-made overload sees only a Component pointer, yet must reach the same passes. Two
    // frames with one fixed step each give the expected count of 2.
    const Case cases[] = {
        {"AddComponent<T>", &go.AddComponent<UpdateTicker>(), 2, 0, 0},
        {"an inherited override", &go.AddComponent<DerivedUpdateTicker>(), 2, 0, 0},
        {"private overrides", &go.AddComponent<PrivateTicker>(), 0, 2, 2},
        {"a ready-made component",
         &static_cast<Ticker&>(go.AddComponent(std::make_unique<DerivedUpdateTicker>())), 2, 0, 0},
        {"none", &go.AddComponent<Ticker>(), 0, 0, 0},
    };
    Frame();
    Frame();
    for (const Case& c : cases) {
        EXPECT_EQ(c.ticker->updates, c.updates) << c.name;
        EXPECT_EQ(c.ticker->lateUpdates, c.lateUpdates) << c.name;
        EXPECT_EQ(c.ticker->fixedUpdates, c.fixedUpdates) << c.name;
    }
}

TEST_F(GameObjectTest, LookupInChildrenSkipsInactiveUnlessAsked) {
    GameObject& root = GameObject::Create("root");
    GameObject& off = GameObject::Create("off", &root.GetTransform());
    GameObject& deep = GameObject::Create("deep", &off.GetTransform());
    GameObject& on = GameObject::Create("on", &root.GetTransform());
    Door& hidden = deep.AddComponent<Door>();
    Door& shown = on.AddComponent<Door>();
    // The tree is root with children off and on, and deep below off. Switching off hides deep as
    // well, though deep's own flag stays set.
    off.SetActive(false);

    EXPECT_EQ(root.GetComponentInChildren<IInteractable>(), &shown);
    EXPECT_EQ(root.GetComponentInChildren<Door>(true), &hidden);  // depth first, sibling order
    EXPECT_EQ(root.GetComponentsInChildren<Door>().size(), 1u);
    EXPECT_EQ(root.GetComponentsInChildren<Door>(true).size(), 2u);
    // The search starts at an inactive object, so it ends before looking at any component.
    EXPECT_EQ(off.GetComponentInChildren<Door>(), nullptr);

    Lamp& lamp = root.AddComponent<Lamp>();
    Lamp& offLamp = off.AddComponent<Lamp>();
    // deep is inactive through its parent, so deep and off are both passed over and root answers.
    EXPECT_EQ(deep.GetComponentInParent<Lamp>(), &lamp);  // the inactive parent is skipped
    EXPECT_EQ(deep.GetComponentInParent<Lamp>(true), &offLamp);
    EXPECT_EQ(shown.GetComponentInParent<Lamp>(), &lamp);
    EXPECT_EQ(shown.GetComponentInParent<Door>(), &shown);  // includes the object itself
}

TEST_F(GameObjectTest, LayersTagsAndNames) {
    struct Case {
        const char* name;
        int layer;
    };
    for (const Case& c : {Case{"Default", 0}, Case{"TransparentFX", 1}, Case{"Ignore Raycast", 2},
                          Case{"Water", 4}, Case{"UI", 5}, Case{"Cat", -1}, Case{"", -1}}) {
        EXPECT_EQ(LayerMask::NameToLayer(c.name), c.layer) << c.name;
    }
    LayerMask::SetLayerName(9, "Cat");
    EXPECT_EQ(LayerMask::NameToLayer("Cat"), 9);
    EXPECT_EQ(LayerMask::LayerToName(9), "Cat");
    // Bits 9 and 5 give 512 + 32 = 544. The unknown name "nope" adds no bit.
    EXPECT_EQ(LayerMask::GetMask({"Cat", "UI", "nope"}).Value(), (1u << 9) | (1u << 5));
    EXPECT_FALSE((~LayerMask::FromLayer(2)).Contains(2));
    // The names are set through static calls and not through the fixture, so they are put back
    // here to keep "Cat" out of other tests.
    LayerMask::ResetLayerNames();
    EXPECT_EQ(LayerMask::LayerToName(9), "");

    GameObject& go = GameObject::Create("go");
    go.SetLayer(5);
    // 32 is the first value past the range. The call is refused and the layer stays 5.
    go.SetLayer(32);
    EXPECT_EQ(go.Layer(), 5);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "[0...31]"));
    EXPECT_TRUE(go.CompareTag("Untagged"));
    go.SetTag("Rim");
    EXPECT_TRUE(go.CompareTag("Rim"));
}

TEST_F(GameObjectTest, FindSeesOnlyActiveObjectsInScenes) {
    GameObject& a = GameObject::Create("target");
    GameObject::CreateDormant("template");
    EXPECT_EQ(GameObject::Find("target"), &a);
    EXPECT_EQ(GameObject::Find("template"), nullptr);
    a.SetActive(false);
    EXPECT_EQ(GameObject::Find("target"), nullptr);
}

TEST_F(GameObjectTest, DormantTreeWakesOnAwaken) {
    GameObject& root = GameObject::CreateDormant("root");
    root.AddComponent<Probe>(log, "r");
    // Created under a dormant root, the child belongs to the dormant tree and its Probe stays
    // silent, unlike other uses of Make.
    Probe& child = Make("c", &root.GetTransform());
    EXPECT_EQ(log.Take(), "");
    // Index 0 is the Transform, so the Probe is at 1. The search finds it without includeInactive
    // because ActiveInTree looks at the flags and ignores dormancy.
    EXPECT_EQ(root.GetComponentInChildren<Probe>(), &root.GetComponentAt(1));  // lookups work on templates
    child.value = 5;
    root.Awaken();
    // Each object gets Awake and OnEnable together before its child wakes; it is not a round of
    // Awake followed by a round of OnEnable.
    EXPECT_EQ(log.Take(), "r.Awake r.OnEnable c.Awake c.OnEnable");
    EXPECT_EQ(root.GetScene(), &SceneManager::GetActiveScene());
}

}  // namespace
}  // namespace engine
