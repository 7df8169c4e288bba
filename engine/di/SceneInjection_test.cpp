/*
 * Covers components that list their dependencies in Uses and fetch them with Get inside a
 * Construct without parameters. For a component met while walking a tree, the injector comes from
 * the class's registration in ComponentRegistry; when the container makes the component itself,
 * the call names the class. Both ways are checked for Construct coming before Awake, and the last
 * test ties the lifetime of a made object to its container.
 */
#include "engine/di/ComponentInjector.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/di/SignalBusInstaller.h"
#include "engine/di/Uses.h"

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
class LoadScreen : public engine::Uses<SignalBus, Id<Label, "title">>, public Component {
    ENGINE_COMPONENT(LoadScreen)
public:
    void Construct() {
        _bus = Get<SignalBus>();
        // Label is listed once, so its plain type is enough to reach the one bound under "title".
        _title = Get<Label>();
        Journal().push_back("construct " + Name());
    }
    void Awake() override { Journal().push_back("awake " + Name() + (_bus ? " injected" : " not injected")); }
    std::shared_ptr<Label> Title() const { return _title; }

private:
    std::shared_ptr<SignalBus> _bus;
    std::shared_ptr<Label> _title;
};

// Has a Uses list but is not registered: nothing injects it.
class Unregistered : public engine::Uses<SignalBus>, public Component {
    ENGINE_COMPONENT(Unregistered)
public:
    void Construct() { Journal().push_back("unregistered injected"); }
};

struct Payload {
    ENGINE_TYPE_NAME(Payload)
    int value = 0;
};

class WithExtra : public engine::Uses<SignalBus, Payload>, public Component {
    ENGINE_COMPONENT(WithExtra)
public:
    void Construct() {
        EXPECT_NE(Get<SignalBus>(), nullptr);
        // An extra argument is read just like a bound dependency: Payload{7} gives a value of 7.
        value = Get<Payload>()->value;
    }
    void Awake() override { Journal().push_back("awake with " + std::to_string(value)); }
    int value = 0;
};

class SceneInjectionTest : public ::testing::Test {
protected:
    SceneInjectionTest() {
        Journal().clear();
        // Registering the component is enough to make its injector known. Label is left out, so
        // looking up its injector gives null.
        ComponentRegistry::Register<LoadScreen>();
        container.Install<SignalBusInstaller>();
    }
    Runtime runtime;
    DiContainer container;
};

TEST_F(SceneInjectionTest, InjectGameObjectReachesEveryComponentOfTheTreeBeforeItWakes) {
    EXPECT_EQ(ComponentRegistry::FindInjector(typeid(Label)), nullptr);

    GameObject& root = GameObject::CreateDormant("root");
    Label& title = root.AddComponent<Label>();
    container.BindInstance(title).WithId("title");
    root.AddComponent<LoadScreen>();
    GameObject& child = GameObject::Create("child", &root.GetTransform());
    // Made inactive before LoadScreen is added: Construct must still run on it, while Awake must
    // not.
    child.SetActive(false);
    auto& childScreen = child.AddComponent<LoadScreen>();
    child.AddComponent<Unregistered>();

    container.InjectGameObject(root);
    EXPECT_FALSE(container.IsStarted());
    root.Awaken();
    // Both Constructs come before the first Awake, the parent's ahead of the child's, and
    // Unregistered leaves no entry.
    EXPECT_THAT(Journal(), ElementsAre("construct root", "construct child", "awake root injected"));
    EXPECT_EQ(childScreen.Title().get(), &title);  // a scene object is bound without being owned
}

TEST_F(SceneInjectionTest, InstantiateComponentInjectsBeforeAwakeWithExtras) {
    GameObject& object = GameObject::Create("holder");
    // The object is already live, so the injection has to happen inside this call, before the new
    // component wakes.
    WithExtra& added = container.InstantiateComponent<WithExtra>(object, Payload{7});
    EXPECT_EQ(added.value, 7);
    EXPECT_EQ(&added.GetGameObject(), &object);
    EXPECT_THAT(Journal(), ElementsAre("awake with 7"));
    EXPECT_THROW(container.InstantiateComponent<WithExtra>(object), DiError);  // Payload is not bound
    // Still the one from the first call: the component whose injection threw is not left on the
    // object.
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
    // The new object takes its name from the component's class.
    EXPECT_EQ(screen->Name(), "LoadScreen");
    EXPECT_TRUE(screen->GetGameObject().GetScene()->IsPersistent());
    runtime.Frame(0.02f);
    EXPECT_TRUE(screen);
    // The frames on both sides separate the two cases: the object survives a frame while the
    // container lives and is gone after the one that follows its end.
    owner.reset();
    runtime.Frame(0.02f);
    EXPECT_FALSE(screen);
}

}  // namespace
}  // namespace engine
