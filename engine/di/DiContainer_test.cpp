/*
 * Checks the dependency-injection container from the outside: each test binds small local types,
 * asks for them by type or id, and compares pointers, names or error messages. Constructors and
 * lifecycle hooks write to one shared journal, so the order of its entries is the evidence for
 * when objects are made, initialised, ticked and disposed. Tests bind first and request
 * afterwards, because the first request starts a container and a started one refuses new bindings.
 * Where destruction itself is under test, the container sits in a unique_ptr so that it can be
 * destroyed before the final checks.
 */
#include "engine/di/DiContainer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/di/SignalBusInstaller.h"
#include "engine/di/Uses.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// What the objects under test did, in order.
std::vector<std::string>& Journal() {
    // One vector serves the whole test binary, so entries outlive the test that wrote them until
    // something clears them.
    static std::vector<std::string> journal;
    return journal;
}

class IGreeter {
    ENGINE_TYPE_NAME(IGreeter)
public:
    virtual ~IGreeter() = default;
    virtual std::string Greet() const = 0;
};

class ICounter {
    ENGINE_TYPE_NAME(ICounter)
public:
    virtual ~ICounter() = default;
    virtual int Next() = 0;
};

// Two interfaces, the second at a non-zero offset: the shared instance must be reached through both.
class Greeter : public IGreeter, public ICounter {
    ENGINE_TYPE_NAME(Greeter)
public:
    Greeter() { Journal().push_back("Greeter made"); }
    std::string Greet() const override { return "hello"; }
    // Counts from 1 per object. Two pointers that yield 1 and then 2 therefore reach the same
    // instance, while a fresh 1 means another instance.
    int Next() override { return ++_count; }

private:
    int _count = 0;
};

// The Uses list declares what the class needs, and Get fetches those pointers. Get can be called
// in the member initialisers because the Uses base is constructed before the members.
class UsesGreeter : public engine::Uses<IGreeter, ICounter> {
    ENGINE_TYPE_NAME(UsesGreeter)
public:
    UsesGreeter() : greeter(Get<IGreeter>()), counter(Get<ICounter>()) {
        Journal().push_back("UsesGreeter made");
    }
    std::shared_ptr<IGreeter> greeter;
    std::shared_ptr<ICounter> counter;
};

class ContainerTest : public ::testing::Test {
protected:
    // Clearing before a test, not after it, also drops the dispose entries written when the
    // previous fixture's container was destroyed, which happens after that test's body.
    void SetUp() override { Journal().clear(); }
    DiContainer container;
};

TEST_F(ContainerTest, InterfacesAndSelfShareOneInstance) {
    container.BindInterfacesAndSelfTo<Greeter, IGreeter, ICounter>().AsSingle();
    container.Bind<UsesGreeter>().AsSingle();

    auto self = container.Resolve<Greeter>();
    auto greeter = container.Resolve<IGreeter>();
    auto counter = container.Resolve<ICounter>();
    auto user = container.Resolve<UsesGreeter>();

    // The raw addresses can be compared only after the cast: each interface is a different base
    // subobject of the same Greeter, so the cast may shift the pointer.
    EXPECT_EQ(greeter.get(), static_cast<IGreeter*>(self.get()));
    EXPECT_EQ(counter.get(), static_cast<ICounter*>(self.get()));
    EXPECT_EQ(user->greeter, greeter);
    EXPECT_EQ(user->counter, counter);
    // The call through the interface gives 1 and the next one through the class gives 2, so both
    // work on the same _count.
    EXPECT_EQ(counter->Next(), 1);
    EXPECT_EQ(self->Next(), 2);
    EXPECT_EQ(container.Resolve<UsesGreeter>(), user);
    // Three bound types, four requests and two injected members still lead to a single
    // construction of each class.
    EXPECT_THAT(Journal(), ElementsAre("Greeter made", "UsesGreeter made"));
}

TEST_F(ContainerTest, InterfaceToImplementationAndInterfacesOnly) {
    container.Bind<IGreeter>().To<Greeter>().AsSingle();
    container.BindInterfacesTo<Greeter, ICounter>().AsSingle();

    EXPECT_EQ(container.Resolve<IGreeter>()->Greet(), "hello");
    // Reaches a different Greeter from the one behind IGreeter, with its own _count that starts at
    // zero.
    EXPECT_EQ(container.Resolve<ICounter>()->Next(), 1);
    // Two binding statements are two instances; BindInterfacesTo does not bind the class itself.
    EXPECT_EQ(Journal().size(), 2u);
    EXPECT_EQ(container.TryResolve<Greeter>(), nullptr);
}

struct Eager {
    ENGINE_TYPE_NAME(Eager)
    explicit Eager(std::string name) { Journal().push_back(name); }
};
struct EagerA : Eager {
    EagerA() : Eager("A") {}
};
struct EagerB : Eager {
    EagerB() : Eager("B") {}
};
struct EagerC : Eager {
    EagerC() : Eager("C") {}
};

// The binding order B, C, A is deliberately not alphabetical: Start makes the non-lazy B and A in
// that order and skips C. The first request for C adds its entry, and the second adds nothing
// because the single is reused.
TEST_F(ContainerTest, LazyOnFirstRequestEagerAtStartInBindingOrder) {
    container.Bind<EagerB>().AsSingle().NonLazy();
    container.Bind<EagerC>().AsSingle();
    container.Bind<EagerA>().AsSingle().NonLazy();

    EXPECT_TRUE(Journal().empty());
    container.Start();
    EXPECT_THAT(Journal(), ElementsAre("B", "A"));
    container.Resolve<EagerC>();
    container.Resolve<EagerC>();
    EXPECT_THAT(Journal(), ElementsAre("B", "A", "C"));
}

TEST_F(ContainerTest, FromInstanceAndFromFactory) {
    auto instance = std::make_shared<Greeter>();
    int factoryCalls = 0;
    container.Bind<IGreeter>().FromInstance(instance);
    // A factory may take the container and resolve from it while it is creating an object. Because
    // of AsSingle its result is kept, so the two requests below leave factoryCalls at 1.
    container.Bind<ICounter>()
        .FromFactory([&factoryCalls](DiContainer& c) {
            ++factoryCalls;
            EXPECT_NE(c.TryResolve<IGreeter>(), nullptr);
            return std::make_shared<Greeter>();
        })
        .AsSingle();
    container.BindInstance(std::string("placement"));
    // A factory without parameters is accepted as well. Its null result is not noticed here at
    // binding time, but when UsesGreeter is requested.
    container.Bind<UsesGreeter>().FromFactory([] { return std::shared_ptr<UsesGreeter>(); });

    EXPECT_EQ(container.Resolve<IGreeter>().get(), instance.get());
    container.Resolve<ICounter>();
    container.Resolve<ICounter>();
    EXPECT_EQ(factoryCalls, 1);
    EXPECT_EQ(*container.Resolve<std::string>(), "placement");
    EXPECT_THROW(container.Resolve<UsesGreeter>(), DiError);  // a factory returning null
    // A second container is needed because the requests above have started the first one. Binding
    // there would throw DiError for that reason alone and prove nothing about the null instance.
    DiContainer other;
    // Unlike a null from a factory, a null instance is refused by FromInstance itself, with no
    // request needed.
    EXPECT_THROW(other.Bind<IGreeter>().FromInstance(std::shared_ptr<Greeter>()), DiError);
}

// ---- ids and conditions ----

struct Navigator {
    // Navigator is created as an aggregate, as in Navigator{"root"}. A user-declared constructor
    // or a private data member would stop those expressions from compiling.
    ENGINE_TYPE_NAME(Navigator)
    std::string name;
};

// The ids are static constexpr arrays so that they can serve both as template arguments in Id and
// as run-time arguments to WithId.
struct NavigatorsID {
    static constexpr char ROOT[] = "Root";
    static constexpr char GAME[] = "Game";
};

// One id is given through the constant and the other as a literal. The literal "Game" finds the
// binding made with NavigatorsID::GAME, so ids match by their text and not by address.
struct Screen : public engine::Uses<Id<Navigator, NavigatorsID::ROOT>, Id<Navigator, "Game">, Navigator> {
    ENGINE_TYPE_NAME(Screen)
    Screen()
        : root(Get<Id<Navigator, NavigatorsID::ROOT>>()),
          game(Get<Id<Navigator, "Game">>()),
          plain(Get<Navigator>()) {}
    std::shared_ptr<Navigator> root, game, plain;
};

TEST_F(ContainerTest, IdsSelectBindings) {
    container.BindInstance(Navigator{"root"}).WithId(NavigatorsID::ROOT);
    container.BindInstance(Navigator{"game"}).WithId(NavigatorsID::GAME);
    // A request without an id matches only this binding. If the two bindings with ids counted too,
    // three would match and the request would fail as ambiguous.
    container.BindInstance(Navigator{"plain"});

    auto screen = container.Instantiate<Screen>();
    EXPECT_EQ(screen->root->name, "root");
    EXPECT_EQ(screen->game->name, "game");
    EXPECT_EQ(screen->plain->name, "plain");
    EXPECT_EQ(container.Resolve<Navigator>("Game")->name, "game");
    try {
        container.Resolve<Navigator>("Alert");
        FAIL() << "expected DiError";
    } catch (const DiError& e) {
        EXPECT_THAT(e.what(), HasSubstr("Navigator (id \"Alert\")"));
    }
}

struct Sprite {
    ENGINE_TYPE_NAME(Sprite)
    std::string name;
};
struct IconProvider : public engine::Uses<Sprite> {
    ENGINE_TYPE_NAME(IconProvider)
    explicit IconProvider() : icon(Get<Sprite>()) {}
    std::shared_ptr<Sprite> icon;
};
struct OtherUser : public engine::Uses<Sprite> {
    ENGINE_TYPE_NAME(OtherUser)
    explicit OtherUser() : icon(Get<Sprite>()) {}
    std::shared_ptr<Sprite> icon;
};

TEST_F(ContainerTest, WhenInjectedIntoLimitsAndWinsOverUnconditional) {
    container.BindInstance(Sprite{"icon only for the provider"}).WhenInjectedInto<IconProvider>();

    EXPECT_EQ(container.Instantiate<IconProvider>()->icon->name, "icon only for the provider");
    EXPECT_THROW(container.Instantiate<OtherUser>(), DiError);
    // A direct request has no class that is being injected into, so the conditional binding does
    // not match and the result is null.
    EXPECT_EQ(container.TryResolve<Sprite>(), nullptr);

    DiContainer both;
    both.BindInstance(Sprite{"general"});
    both.BindInstance(Sprite{"special"}).WhenInjectedInto<IconProvider>();
    // Both bindings fit IconProvider, yet this is not reported as ambiguous: the conditional one
    // takes precedence. OtherUser fits only the general one.
    EXPECT_EQ(both.Instantiate<IconProvider>()->icon->name, "special");
    EXPECT_EQ(both.Instantiate<OtherUser>()->icon->name, "general");
}

// ---- sub-containers ----

struct View {
    ENGINE_TYPE_NAME(View)
    std::string name;
};

// Each hook entry carries the view's name, which tells controllers from different containers apart
// in the journal. The shared pointer keeps the view alive for the dispose hooks.
class Controller : public engine::Uses<View>,
                   public IInitializable,
                   public IDisposable,
                   public ILateDisposable {
    ENGINE_TYPE_NAME(Controller)
public:
    explicit Controller() : view(Get<View>()) {}
    void Initialize() override { Journal().push_back("init " + view->name); }
    void Dispose() override { Journal().push_back("dispose " + view->name); }
    void LateDispose() override { Journal().push_back("late dispose " + view->name); }
    std::shared_ptr<View> view;
};

class Service : public IInitializable, public IDisposable, public ILateDisposable {
    ENGINE_TYPE_NAME(Service)
public:
    void Initialize() override { Journal().push_back("init service"); }
    void Dispose() override { Journal().push_back("dispose service"); }
    void LateDispose() override { Journal().push_back("late dispose service"); }
};

TEST_F(ContainerTest, SubContainerResolveRunsItsHooksInBindingOrder) {
    auto parent = std::make_unique<DiContainer>();
    int installs = 0;
    auto installFor = [&installs](std::string name) {
        // The name is captured by value because this function runs during Start, long after the
        // parameter of installFor is gone. The counter is captured by reference and is a local of
        // the test, so it is still there when the function runs.
        return [&installs, name](DiContainer& sub) {
            ++installs;
            sub.BindInstance(View{name});
            sub.BindInterfacesAndSelfTo<Controller>().AsSingle();
        };
    };
    parent->Bind<Controller>()
        .WithId("first")
        .FromSubContainerResolve(installFor("first"))
        .AsSingle()
        .NonLazy();
    parent->BindInterfacesAndSelfTo<Service>().AsSingle();
    // Without NonLazy too: a class with hooks is made at start.
    parent->Bind<Controller>().WithId("second").FromSubContainerResolve(installFor("second")).AsSingle();

    parent->Start();
    // A controller made in a sub-container takes the place of its outer binding in the order, so
    // the service bound between the two initialises between them.
    EXPECT_THAT(Journal(), ElementsAre("init first", "init service", "init second"));
    auto first = parent->Resolve<Controller>("first");
    EXPECT_EQ(first->view->name, "first");
    EXPECT_EQ(parent->Resolve<Controller>("first"), first);
    // One install per binding: asking for "first" again reuses the same controller and does not
    // build another sub-container.
    EXPECT_EQ(installs, 2);
    // The sub-container's bindings stay inside it.
    EXPECT_EQ(parent->TryResolve<View>(), nullptr);

    Journal().clear();
    parent.reset();
    // Disposal takes two full passes in reverse binding order: every Dispose runs before the first
    // LateDispose, across the sub-containers too.
    EXPECT_THAT(Journal(), ElementsAre("dispose second", "dispose service", "dispose first",
                                       "late dispose second", "late dispose service", "late dispose first"));
}

TEST_F(ContainerTest, ResolveAllInBindingOrderThroughParents) {
    auto child = container.CreateChild();
    container.BindInstance(Navigator{"one"});
    container.BindInstance(Navigator{"two"}).WithId("other");
    container.BindInstance(Navigator{"three"});
    child->BindInstance(Navigator{"child"});

    std::vector<std::string> names;
    // The child's own matches come first, then the parent's in binding order. "two" is left out
    // because it has an id and the request has none.
    for (const auto& navigator : child->ResolveAll<Navigator>()) {
        names.push_back(navigator->name);
    }
    EXPECT_THAT(names, ElementsAre("child", "one", "three"));
    // No match gives an empty list here, where Resolve would throw.
    EXPECT_TRUE(container.ResolveAll<Greeter>().empty());
}

// Optional wraps either a plain type or an Id. A missing binding then yields a null member instead
// of a DiError, so users of the class must check for null.
struct WithOptional : public engine::Uses<Optional<IGreeter>, Optional<Id<Sprite, "icon">>> {
    ENGINE_TYPE_NAME(WithOptional)
    WithOptional() : greeter(Get<Optional<IGreeter>>()), icon(Get<Optional<Id<Sprite, "icon">>>()) {}
    std::shared_ptr<IGreeter> greeter;
    std::shared_ptr<Sprite> icon;
};

TEST_F(ContainerTest, OptionalDependencies) {
    auto missing = container.Instantiate<WithOptional>();
    EXPECT_EQ(missing->greeter, nullptr);
    EXPECT_EQ(missing->icon, nullptr);

    DiContainer full;
    full.Bind<IGreeter>().To<Greeter>();
    full.BindInstance(Sprite{"icon"}).WithId("icon");
    auto present = full.Instantiate<WithOptional>();
    EXPECT_EQ(present->greeter->Greet(), "hello");
    EXPECT_EQ(present->icon->name, "icon");
}

// ---- parents and children ----

struct NeedsView : public engine::Uses<View> {
    ENGINE_TYPE_NAME(NeedsView)
    explicit NeedsView() : view(Get<View>()) {}
    std::shared_ptr<View> view;
};

TEST_F(ContainerTest, ChildResolvesThroughParentAndShadowsIt) {
    container.BindInstance(View{"parent"});
    container.Bind<NeedsView>().AsSingle();
    auto child = container.CreateChild();
    child->BindInstance(View{"child"});
    child->Bind<IGreeter>().To<Greeter>().AsSingle();

    EXPECT_EQ(child->Resolve<View>()->name, "child");
    // Instantiate builds the object in the child and so sees the child's view. Resolve, by
    // contrast, finds the binding in the parent and uses the parent's view.
    EXPECT_EQ(child->Instantiate<NeedsView>()->view->name, "child");
    // A parent's single is made in the parent, from the parent's bindings.
    EXPECT_EQ(child->Resolve<NeedsView>()->view->name, "parent");
    EXPECT_EQ(child->Resolve<NeedsView>(), container.Resolve<NeedsView>());
    EXPECT_EQ(container.TryResolve<IGreeter>(), nullptr);
    EXPECT_EQ(child->GetParent(), &container);
}

TEST_F(ContainerTest, ChildIsDisposedWithItsOwnerOrItsParent) {
    auto parent = std::make_unique<DiContainer>();
    auto child = parent->CreateChild();
    child->BindInterfacesAndSelfTo<Service>().AsSingle();
    child->Start();
    // Destroying the child runs its dispose hooks at once, although the parent is still alive.
    child.reset();
    EXPECT_THAT(Journal(), ElementsAre("init service", "dispose service", "late dispose service"));

    Journal().clear();
    auto survivor = parent->CreateChild();
    survivor->BindInterfacesAndSelfTo<Service>().AsSingle();
    survivor->Start();
    // The parent still accepts bindings although its child has started. Controller is bound before
    // the View it needs, which works because dependencies are looked up only on creation.
    parent->BindInterfacesAndSelfTo<Controller>().AsSingle();
    parent->BindInstance(View{"parent"});
    parent->Start();
    // The surviving child is disposed completely, both passes, before the parent's own objects, so
    // child objects can still rely on the parent's during their hooks.
    parent.reset();
    EXPECT_THAT(Journal(), ElementsAre("init service", "init parent", "dispose service",
                                       "late dispose service", "dispose parent", "late dispose parent"));
    EXPECT_TRUE(survivor->IsDisposed());
    // The test still owns the child object, so it can be queried after disposal, but its link to
    // the destroyed parent is cleared and requests throw.
    EXPECT_EQ(survivor->GetParent(), nullptr);
    EXPECT_THROW(survivor->Resolve<Service>(), DiError);
}

// ---- lifecycle ----

class Hooked : public IInitializable,
               public ITickable,
               public ILateTickable,
               public IDisposable,
               public ILateDisposable {
public:
    explicit Hooked(std::string name) : _name(std::move(name)) {}
    void Initialize() override { Journal().push_back("init " + _name); }
    void Tick() override { Journal().push_back("tick " + _name); }
    void LateTick() override { Journal().push_back("late " + _name); }
    void Dispose() override { Journal().push_back("dispose " + _name); }
    void LateDispose() override { Journal().push_back("late dispose " + _name); }

private:
    std::string _name;
};
struct HookedA : Hooked {
    ENGINE_TYPE_NAME(HookedA)
    HookedA() : Hooked("A") {}
};
// The constructor never calls Get; naming HookedA in the Uses list is enough to have it created
// first. That also lets tests build a HookedB by hand with a null dependency.
struct HookedB : public engine::Uses<HookedA>, Hooked {
    ENGINE_TYPE_NAME(HookedB)
    explicit HookedB() : Hooked("B") {}
};

TEST_F(ContainerTest, HooksRunInBindingOrderAndDisposeInReverse) {
    auto owned = std::make_unique<DiContainer>();
    // B is bound first and needs A: A is made first, but B initialises first.
    owned->Bind<HookedB>().AsSingle();
    owned->Bind<HookedA>().AsSingle();
    owned->Start();
    owned->Tick();
    owned->LateTick();
    owned.reset();
    EXPECT_THAT(Journal(), ElementsAre("init B", "init A", "tick B", "tick A", "late B", "late A",
                                       "dispose A", "dispose B", "late dispose A", "late dispose B"));
}

TEST_F(ContainerTest, BindingWithHooksIsMadeAtStartEvenWhenLazy) {
    container.BindInterfacesAndSelfTo<HookedA>().AsSingle();
    // An instance made outside the container takes part in the lifecycle as well: its Initialize
    // runs at Start, in binding order after A.
    container.BindInstance(MakeWith<HookedB>(nullptr));
    container.Start();
    EXPECT_THAT(Journal(), ElementsAre("init A", "init B"));
}

// Removes one tickable and adds another while ticking.
class Juggler : public engine::Uses<TickableManager>, public ITickable {
    ENGINE_TYPE_NAME(Juggler)
public:
    explicit Juggler() : _manager(Get<TickableManager>()) {}
    void Tick() override {
        Journal().push_back("juggler");
        // True only on the first tick after a victim is set. Later ticks just write the entry, so
        // removal and addition happen once.
        if (victim) {
            _manager->RemoveTickable(*victim);
            victim.reset();
            _manager->AddTickable(newcomer);
        }
    }
    std::shared_ptr<ITickable> victim;
    std::shared_ptr<HookedB> newcomer;

private:
    std::shared_ptr<TickableManager> _manager;
};

TEST_F(ContainerTest, TickablesAddedAndRemovedDuringATick) {
    container.Bind<Juggler>().AsSingle();
    // Juggler has a tick hook, so Start creates and registers it. That puts it ahead of the
    // objects added by hand below, which the removal before A's turn depends on.
    container.Start();
    auto& manager = container.GetTickableManager();
    auto juggler = container.Resolve<Juggler>();
    auto first = std::make_shared<HookedA>();
    juggler->victim = first;
    juggler->newcomer = MakeWith<HookedB>(nullptr);

    manager.AddTickable(first);
    // Adding the same object twice is an error, and the later count shows that the refused call
    // left no second entry.
    EXPECT_THROW(manager.AddTickable(first), DiError);
    container.Tick();  // the juggler removes A before A's turn and adds B for the next pass
    EXPECT_THAT(Journal(), ElementsAre("juggler"));
    Journal().clear();
    container.Tick();
    EXPECT_THAT(Journal(), ElementsAre("juggler", "tick B"));
    // The first object was already removed by the juggler, so removing it again throws.
    EXPECT_THROW(manager.RemoveTickable(*first), DiError);
    // The juggler and B remain: two entries, plus A added, minus A removed, plus B added would
    // otherwise hide a leftover.
    EXPECT_EQ(manager.Count(), 2u);
}

// Removes itself while ticking: it must stay alive until its Tick returns.
class SelfRemover : public ITickable {
public:
    explicit SelfRemover(TickableManager& manager) : _manager(manager) {}
    void Tick() override {
        // After this call the manager may hold the last reference, yet the next line reads a
        // member. It must not release the object until Tick has returned.
        _manager.RemoveTickable(*this);
        Journal().push_back(alive);
    }
    std::string alive = "still alive";

private:
    TickableManager& _manager;
};

TEST_F(ContainerTest, TickableRemovingItselfIsKeptAliveDuringItsTick) {
    container.Start();
    auto self = std::make_shared<SelfRemover>(container.GetTickableManager());
    container.GetTickableManager().AddTickable(self);
    // Drops the test's own reference, so that only the manager keeps the object alive. With it
    // still held, the test would pass even if the manager released too early.
    self.reset();
    container.Tick();
    container.Tick();
    // A single entry after two ticks shows that the removal took effect for the second pass.
    EXPECT_THAT(Journal(), ElementsAre("still alive"));
}

class Thrower : public IInitializable, public ITickable {
    ENGINE_TYPE_NAME(Thrower)
public:
    void Initialize() override { throw std::runtime_error("init failed"); }
    void Tick() override { throw std::runtime_error("tick failed"); }
};

TEST_F(ContainerTest, HookExceptionsAreLoggedWithTheClassAndTheOthersRun) {
    LogCapture log;
    container.Bind<Thrower>().AsSingle();
    container.Bind<HookedA>().AsSingle();
    container.Start();
    container.Tick();
    // Thrower is bound first, so these entries appear only if its exceptions are caught per object
    // and the loop goes on to A.
    EXPECT_THAT(Journal(), ElementsAre("init A", "tick A"));
    EXPECT_TRUE(log.Contains("Initialize of Thrower"));
    EXPECT_TRUE(log.Contains("init failed"));
    // A failed Initialize does not take the object out of ticking: its Tick is still called, and
    // its failure is logged too.
    EXPECT_TRUE(log.Contains("Tick of Thrower: tick failed"));
}

// ---- extras, the container itself ----

struct Command : public engine::Uses<DiContainer, IGreeter, Sprite, std::string> {
    ENGINE_TYPE_NAME(Command)
    Command()
        : container(Get<DiContainer>()),
          greeter(Get<IGreeter>()),
          sprite(Get<Sprite>()),
          text(Get<std::string>()) {}
    // A class can ask for the container that creates it without any binding. In the test the
    // container is a fixture member, so this pointer does not keep it alive.
    std::shared_ptr<DiContainer> container;
    std::shared_ptr<IGreeter> greeter;
    std::shared_ptr<Sprite> sprite;
    std::shared_ptr<std::string> text;
};

TEST_F(ContainerTest, InstantiateFillsDependenciesFromExtrasByType) {
    container.BindInstance(Sprite{"bound"});
    container.BindInstance(std::string("bound"));
    auto extraGreeter = std::make_shared<Greeter>();  // fills IGreeter: extras match bases of their type

    // An extra wins over a binding of the same type: text becomes "extra" although "bound" is
    // available. Sprite has no extra and falls back to its binding.
    auto command = container.Instantiate<Command>(extraGreeter, std::string("extra"));
    EXPECT_EQ(command->container.get(), &container);
    EXPECT_EQ(command->greeter.get(), static_cast<IGreeter*>(extraGreeter.get()));
    EXPECT_EQ(command->sprite->name, "bound");
    EXPECT_EQ(*command->text, "extra");
    // The string is supplied, but IGreeter has neither an extra nor a binding, so creation fails.
    EXPECT_THROW(container.Instantiate<Command>(std::string("no greeter")), DiError);
}

// ---- installers ----

class NamedInstaller : public Installer {
public:
    explicit NamedInstaller(std::string name) : _name(std::move(name)) {}
    void InstallBindings(DiContainer&) override { Journal().push_back(_name); }

private:
    std::string _name;
};

class ServicesInstaller : public Installer {
public:
    void InstallBindings(DiContainer& container) override {
        // Has to precede DeclareSignal below, which throws when no SignalBus is bound.
        container.Install<SignalBusInstaller>();
        // Further arguments to Install go to the installer's constructor, so one installer class
        // can be installed twice with different names.
        container.Install<NamedInstaller>("assets");
        container.Install<NamedInstaller>("timers");
        struct TimerExpiredSignal {};
        container.DeclareSignal<TimerExpiredSignal>();
    }
};

TEST_F(ContainerTest, InstallersInstallOtherInstallersInOrder) {
    container.Install<ServicesInstaller>();
    EXPECT_THAT(Journal(), ElementsAre("assets", "timers"));
    EXPECT_FALSE(container.IsStarted());
    EXPECT_NE(container.Resolve<SignalBus>(), nullptr);
    // Installing and declaring signals left the container unstarted; it was the Resolve above that
    // started it.
    EXPECT_TRUE(container.IsStarted());
}

// Hands a function using its own member to a sub-container binding that is made later, at start.
class NavigatorInstaller : public Installer {
public:
    ~NavigatorInstaller() override { Journal().push_back("installer gone"); }
    void InstallBindings(DiContainer& container) override {
        container.Bind<Navigator>()
            .FromSubContainerResolve([this](DiContainer& sub) { InstallDeps(sub); })
            .NonLazy();
    }

private:
    void InstallDeps(DiContainer& sub) { sub.BindInstance(Navigator{_id}); }
    // Read through the captured this when the sub-container is filled, so the installer must still
    // exist at that moment.
    std::string _id = "from the installer";
};

TEST_F(ContainerTest, InstallerLivesAsLongAsItsContainer) {
    auto owned = std::make_unique<DiContainer>();
    owned->Install<NavigatorInstaller>();
    owned->Start();
    EXPECT_EQ(owned->Resolve<Navigator>()->name, "from the installer");
    // The destructor has written nothing yet: the installer is kept after InstallBindings, and
    // also after Start and the request.
    EXPECT_TRUE(Journal().empty());
    owned.reset();
    EXPECT_THAT(Journal(), ElementsAre("installer gone"));
}

// ---- misuse ----

struct CycleB;
// The forward declaration above lets each class name the other in its Uses list. Neither
// constructor calls Get, so the cycle is found from the declared dependencies alone.
struct CycleA : public engine::Uses<CycleB> {
    ENGINE_TYPE_NAME(CycleA)
    explicit CycleA() {}
};
struct CycleB : public engine::Uses<CycleA> {
    ENGINE_TYPE_NAME(CycleB)
    explicit CycleB() {}
};

struct NeedsMissing : public engine::Uses<IGreeter> {
    ENGINE_TYPE_NAME(NeedsMissing)
    explicit NeedsMissing() {}
};
struct Top : public engine::Uses<NeedsMissing> {
    ENGINE_TYPE_NAME(Top)
    explicit Top() {}
};

// Turns the outcome into text that can be matched. Only DiError is caught; an exception of another
// type leaves the function and fails the test.
std::string MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const DiError& e) {
        return e.what();
    }
    // Returned when the action did not throw DiError, which contains none of the expected texts
    // and so makes the match fail.
    return "no DiError";
}

TEST_F(ContainerTest, MisuseThrowsWithTheClassesAndTheChain) {
    DiContainer cycle;
    cycle.Bind<CycleA>().AsSingle();
    cycle.Bind<CycleB>().AsSingle();
    DiContainer missing;
    missing.Bind<Top>().AsSingle();
    missing.Bind<NeedsMissing>().AsSingle();
    DiContainer twice;
    twice.BindInstance(Sprite{"a"});
    twice.BindInstance(Sprite{"b"});
    DiContainer abstract;
    // Binding an abstract type to itself is accepted here; the mistake is reported only on
    // request. The same holds for the two-contract binding below.
    abstract.Bind<IGreeter>().AsSingle();
    DiContainer contracts;
    contracts.Bind<IGreeter, ICounter>();

    struct Case {
        std::function<void()> action;
        std::string message;
    };
    // The order of the cases matters for containers used twice. The request for Sprite fails but
    // still starts its container, which is what makes the later Bind on it throw. Chains read from
    // the outermost request inwards, as in Top -> NeedsMissing.
    const std::vector<Case> cases = {
        {[&] { cycle.Resolve<CycleA>(); }, "circular dependency: CycleA -> CycleB -> CycleA"},
        {[&] { missing.Resolve<Top>(); }, "no binding for IGreeter, needed by Top -> NeedsMissing"},
        {[&] { missing.Resolve<Greeter>(); }, "no binding for Greeter"},
        {[&] { twice.Resolve<Sprite>(); }, "2 bindings match Sprite where one is asked for"},
        {[&] { abstract.Resolve<IGreeter>(); }, "IGreeter is abstract"},
        {[&] { contracts.Resolve<ICounter>(); }, "cannot answer for ICounter"},
        {[&] { twice.Bind<Greeter>(); }, "cannot bind Greeter: the container has started"},
        {[&] { missing.DeclareSignal<Sprite>(); }, "no SignalBus is bound"},
    };
    for (const Case& c : cases) {
        EXPECT_THAT(MessageOf(c.action), HasSubstr(c.message));
    }
    // A failed creation leaves the binding usable for a later, valid request.
    EXPECT_THAT(MessageOf([&] { cycle.Resolve<CycleB>(); }), HasSubstr("CycleB -> CycleA -> CycleB"));
}

TEST_F(ContainerTest, DisposedContainerRefusesRequests) {
    auto child = container.CreateChild();
    container.Dispose();
    // A second Dispose is allowed and does nothing harmful: no exception may escape here, or the
    // test fails.
    container.Dispose();
    EXPECT_TRUE(child->IsDisposed());
    // Even the container itself, which needs no binding, is refused after disposal.
    EXPECT_THROW(container.Resolve<DiContainer>(), DiError);
    EXPECT_THROW(container.CreateChild(), DiError);
    EXPECT_THROW(container.Start(), DiError);
    container.Tick();  // does nothing
}

}  // namespace
}  // namespace engine
