#include "engine/di/Uses.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/di/DiContainer.h"
#include "engine/di/IDisposable.h"
#include "engine/di/SignalBusInstaller.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

struct Clock {
    ENGINE_TYPE_NAME(Clock)
    int now = 5;
};

struct Sound {
    ENGINE_TYPE_NAME(Sound)
    std::string name;
};

// Reads its dependencies in its own constructor.
class Timers : public Uses<Clock, Id<Sound, "tick">, Optional<Sound>> {
public:
    Timers() : startedAt(Get<Clock>()->now), tick(Get<Id<Sound, "tick">>()->name) {}
    bool HasPlainSound() const { return Get<Optional<Sound>>() != nullptr; }
    int startedAt;
    std::string tick;
};

TEST(Uses, TheContainerHandsTheListToTheBaseBeforeTheConstructorRuns) {
    DiContainer container;
    container.BindInstance(Clock{7});
    container.BindInstance(Sound{"tock"}).WithId("tick");
    container.Bind<Timers>().AsSingle();

    auto timers = container.Resolve<Timers>();
    EXPECT_EQ(timers->startedAt, 7);
    EXPECT_EQ(timers->tick, "tock");
    EXPECT_FALSE(timers->HasPlainSound());  // optional and unbound

    // A missing required dependency names itself and the chain, as with every request.
    DiContainer empty;
    try {
        empty.Instantiate<Timers>();
        FAIL() << "made without its Clock";
    } catch (const DiError& error) {
        EXPECT_THAT(error.what(), ::testing::HasSubstr("Clock"));
    }
}

TEST(Uses, MakeWithGivesTheListInItsOrderAndAnObjectWithoutOneReadsEmpty) {
    auto timers = MakeWith<Timers>(std::make_shared<Clock>(Clock{3}), std::make_shared<Sound>(Sound{"a"}),
                                   std::make_shared<Sound>(Sound{"b"}));
    EXPECT_EQ(timers->startedAt, 3);
    EXPECT_EQ(timers->tick, "a");
    EXPECT_TRUE(timers->HasPlainSound());

    class Late : public Uses<Clock> {
    public:
        bool Given() const { return Get<Clock>() != nullptr; }
    };
    Late late;  // made outside a container: given nothing
    EXPECT_FALSE(late.Given());
}

// A service waiting on its container's lifetime, which ends before its Dispose hook.
class Poller : public IDisposable, public Uses<Lifetime> {
public:
    Poller() {
        Get<Lifetime>()->Token().Register([] { Journal().push_back("lifetime ended"); });
    }
    void Dispose() override { Journal().push_back("dispose"); }
};

TEST(Uses, AServicesLifetimeEndsWhenItsContainerIsDisposedBeforeItsDisposeHook) {
    Journal().clear();
    auto parent = std::make_unique<DiContainer>();
    parent->Bind<Poller>().AsSingle().NonLazy();
    std::shared_ptr<DiContainer> child = parent->CreateChild();
    CancellationToken childLifetime = child->Resolve<Lifetime>()->Token();
    CancellationToken parentLifetime = parent->Resolve<Lifetime>()->Token();
    child->Dispose();
    EXPECT_TRUE(childLifetime.IsCancellationRequested());
    EXPECT_FALSE(parentLifetime.IsCancellationRequested());
    EXPECT_TRUE(Journal().empty());
    parent.reset();
    EXPECT_THAT(Journal(), ElementsAre("lifetime ended", "dispose"));
}

class Title : public Component {
    ENGINE_COMPONENT(Title)
public:
    std::string text;
};

// Given its list after its fields, then its Construct hook runs, before Awake.
class Banner : public Component, public Uses<SignalBus, Id<Title, "title">> {
    ENGINE_COMPONENT(Banner)
public:
    void Construct() { Journal().push_back("construct " + Name() + " " + Get<Title>()->text); }
    void Awake() override { Journal().push_back("awake " + Name()); }
};

// Dependencies, but no Construct hook.
class Badge : public Component, public Uses<SignalBus> {
    ENGINE_COMPONENT(Badge)
public:
    void Awake() override {
        Journal().push_back(std::string("badge ") + (Get<SignalBus>() ? "given" : "not given"));
    }
};

class Counter : public Component, public Uses<SignalBus, Clock> {
    ENGINE_COMPONENT(Counter)
public:
    void Awake() override { Journal().push_back("counter at " + std::to_string(Get<Clock>()->now)); }
};

}  // namespace
}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::Banner);
ENGINE_REGISTER_COMPONENT(engine::Badge);

namespace engine {
namespace {

class UsesComponents : public ::testing::Test {
protected:
    UsesComponents() {
        Journal().clear();
        container.Install<SignalBusInstaller>();
    }
    Runtime runtime;
    DiContainer container;
};

TEST_F(UsesComponents, ARegisteredComponentIsInjectedThenConstructedBeforeItWakes) {
    EXPECT_NE(ComponentRegistry::FindInjector(typeid(Banner)), nullptr);
    EXPECT_EQ(ComponentRegistry::FindInjector(typeid(Title)), nullptr);  // nothing to give

    GameObject& root = GameObject::CreateDormant("root");
    Title& title = root.AddComponent<Title>();
    title.text = "hello";
    container.BindInstance(title).WithId("title");
    root.AddComponent(ComponentRegistry::Create("Banner"));
    GameObject& child = GameObject::Create("child", &root.GetTransform());
    child.AddComponent(ComponentRegistry::Create("Badge"));

    container.InjectGameObject(root);
    EXPECT_FALSE(container.IsStarted());
    root.Awaken();
    EXPECT_THAT(Journal(), ElementsAre("construct root hello", "awake root", "badge given"));
}

TEST_F(UsesComponents, InstantiateComponentGivesTheListAndExtrasBeforeAwake) {
    GameObject& object = GameObject::Create("holder");
    Counter& added = container.InstantiateComponent<Counter>(object, Clock{9});
    EXPECT_EQ(&added.GetGameObject(), &object);
    EXPECT_THAT(Journal(), ElementsAre("counter at 9"));
    EXPECT_THROW(container.InstantiateComponent<Counter>(object), DiError);  // Clock is not bound
    EXPECT_EQ(object.GetComponents<Counter>().size(), 1u);
}

TEST_F(UsesComponents, InjectWithGivesAComponentItsListOutsideAContainer) {
    GameObject& object = GameObject::CreateDormant("holder");
    Banner& banner = object.AddComponent<Banner>();
    Title& title = object.AddComponent<Title>();
    title.text = "by hand";
    InjectWith(banner, std::make_shared<SignalBus>(),
               std::shared_ptr<Title>(std::shared_ptr<Title>(), &title));
    object.Awaken();
    EXPECT_THAT(Journal(), ElementsAre("construct holder by hand", "awake holder"));
}

}  // namespace
}  // namespace engine
