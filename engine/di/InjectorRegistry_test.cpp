/*
 * Checks that the dependencies in an Inject list reach a component's Construct before its Awake,
 * on three paths: injecting a dormant tree whose classes are looked up at run time, adding a
 * component to a live object, and making a component on a new object. Components write to a shared
 * journal as they are constructed and woken, so a test reads the order back from it. The fixture
 * empties the journal and registers the classes first.
 */
#include "engine/di/InjectorRegistry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/di/SignalBusInstaller.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

class Label : public Component {
    ENGINE_COMPONENT(Label)
public:
    std::string text;
};

// Injected by method; reports in Awake whether the injection came first.
class LoadScreen : public Component {
    ENGINE_COMPONENT(LoadScreen)
public:
    using Inject = Deps<SignalBus, Id<Label, "title">>;
    void Construct(std::shared_ptr<SignalBus> bus, std::shared_ptr<Label> title) {
        _bus = std::move(bus);
        _title = std::move(title);
        Journal().push_back("construct " + Name());
    }
    void Awake() override { Journal().push_back("awake " + Name() + (_bus ? " injected" : " not injected")); }
    std::shared_ptr<Label> Title() const { return _title; }

private:
    std::shared_ptr<SignalBus> _bus;
    std::shared_ptr<Label> _title;
};

// Has an Inject list but no registered injector.
class Unregistered : public Component {
    ENGINE_COMPONENT(Unregistered)
public:
    using Inject = Deps<SignalBus>;
    // Reaching this would add an entry that the first test does not expect in the journal.
    void Construct(std::shared_ptr<SignalBus>) { Journal().push_back("unregistered injected"); }
};

struct Payload {
    ENGINE_TYPE_NAME(Payload)
    int value = 0;
};

class WithExtra : public Component {
    ENGINE_COMPONENT(WithExtra)
public:
    using Inject = Deps<SignalBus, Payload>;
    void Construct(std::shared_ptr<SignalBus> bus, std::shared_ptr<Payload> payload) {
        EXPECT_NE(bus, nullptr);
        // Payload is bound nowhere in this file, so it has to come with the call, as Payload{7}
        // does.
        value = payload->value;
    }
    void Awake() override { Journal().push_back("awake with " + std::to_string(value)); }
    int value = 0;
};

class SceneInjectionTest : public ::testing::Test {
protected:
    SceneInjectionTest() {
        Journal().clear();
        // WithExtra is left out: the calls that make it name its class at compile time.
        InjectorRegistry::RegisterComponent<LoadScreen>();
        InjectorRegistry::Register<Label>();  // no Inject list: nothing registered
        container.Install<SignalBusInstaller>();
    }
    Runtime runtime;
    DiContainer container;
};

TEST_F(SceneInjectionTest, InjectGameObjectReachesEveryComponentOfTheTreeBeforeItWakes) {
    EXPECT_EQ(InjectorRegistry::InjectorOf<Label>(), nullptr);
    EXPECT_EQ(InjectorRegistry::Find(typeid(Label)), nullptr);

    // A dormant object holds back Awake until Awaken, which leaves room to inject after the
    // components are added.
    GameObject& root = GameObject::CreateDormant("root");
    Label& title = root.AddComponent<Label>();
    container.BindInstance(title).WithId("title");
    root.AddComponent<LoadScreen>();
    GameObject& child = GameObject::Create("child", &root.GetTransform());
    // An inactive child is injected with the rest of the tree but gets no Awake, so the journal
    // has no "awake child" line.
    child.SetActive(false);
    auto& childScreen = child.AddComponent<LoadScreen>();
    child.AddComponent<Unregistered>();

    container.InjectGameObject(root);
    EXPECT_FALSE(container.IsStarted());
    root.Awaken();
    EXPECT_THAT(Journal(), ElementsAre("construct root", "construct child", "awake root injected"));
    EXPECT_EQ(childScreen.Title().get(), &title);  // a scene object is bound without being owned
}

TEST_F(SceneInjectionTest, InstantiateComponentInjectsBeforeAwakeWithExtras) {
    GameObject& object = GameObject::Create("holder");
    WithExtra& added = container.InstantiateComponent<WithExtra>(object, Payload{7});
    EXPECT_EQ(added.value, 7);
    EXPECT_EQ(&added.GetGameObject(), &object);
    EXPECT_THAT(Journal(), ElementsAre("awake with 7"));
    EXPECT_THROW(container.InstantiateComponent<WithExtra>(object), DiError);  // Payload is not bound
    // The failed call leaves no half-made component behind: the count is still the one from the
    // first call.
    EXPECT_EQ(object.GetComponents<WithExtra>().size(), 1u);
}

TEST_F(SceneInjectionTest, ComponentOnNewObjectLivesAsLongAsTheContainer) {
    auto owner = std::make_unique<DiContainer>();
    owner->Install<SignalBusInstaller>();
    Ref<LoadScreen> screen;
    {
        GameObject& object = GameObject::Create("title");
        Label& label = object.AddComponent<Label>();
        owner->BindInstance(label).WithId("title");
        screen = owner->InstantiateComponentOnNewGameObject<LoadScreen>();
    }
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->Name(), "LoadScreen");
    EXPECT_TRUE(screen->GetGameObject().GetScene()->IsPersistent());
    runtime.Frame(0.02f);
    EXPECT_TRUE(screen);
    // Destroying the container takes the object it made along with it; the Ref is tested after one
    // more frame and is then empty.
    owner.reset();
    runtime.Frame(0.02f);
    EXPECT_FALSE(screen);
}

}  // namespace
}  // namespace engine
