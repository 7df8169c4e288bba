/*
 * Checks that the dependencies a class lists reach it before its own code reads them, whether they
 * come from a DiContainer, from MakeWith, ConstructWith or InjectWith, or not at all. Services
 * read them in their constructors; components read them in Construct or Awake and write a line to
 * a shared journal, so that a test can compare the order of the hooks as well as the values. The
 * later tests repeat this for chains of UsesMore, where each level reads its own part and its
 * base's. The journal outlives a test, so tests that compare it clear it first, directly or
 * through the UsesComponents fixture.
 */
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
#include "engine/di/UnresolvedDependencies.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

// Returned by reference to one static list, so hooks and callbacks of different classes append to
// the same sequence and their relative order can be checked.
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
    // The Uses base is constructed before these members, so Get already works in the initialisers.
    // Both pointers are dereferenced unchecked: a Timers made without its Clock or its "tick"
    // Sound is not allowed. Sound is listed twice, so it has to be named by its entry;
    // Get<Sound>() would match two and not compile.
    Timers() : startedAt(Get<Clock>()->now), tick(Get<Id<Sound, "tick">>()->name) {}
    bool HasPlainSound() const { return Get<Optional<Sound>>() != nullptr; }
    int startedAt;
    std::string tick;
};

TEST(Uses, TheContainerHandsTheListToTheBaseBeforeTheConstructorRuns) {
    DiContainer container;
    // 7 differs from Clock's default of 5, so the check tells the bound instance from one made by
    // default.
    container.BindInstance(Clock{7});
    container.BindInstance(Sound{"tock"}).WithId("tick");
    container.Bind<Timers>().AsSingle();

    auto timers = container.Resolve<Timers>();
    EXPECT_EQ(timers->startedAt, 7);
    EXPECT_EQ(timers->tick, "tock");
    EXPECT_FALSE(timers->HasPlainSound());  // optional and unbound

    // A missing required dependency names itself and the chain, as with every request.
    DiContainer empty;
    // Instantiate must throw here. FAIL ends the test if it returns instead, and an exception
    // other than DiError would fail it too.
    try {
        empty.Instantiate<Timers>();
        FAIL() << "made without its Clock";
    } catch (const DiError& error) {
        EXPECT_THAT(error.what(), ::testing::HasSubstr("Clock"));
    }
}

TEST(Uses, MakeWithGivesTheListInItsOrderAndAnObjectWithoutOneReadsEmpty) {
    // The last two arguments have the same pointer type, so position alone decides which is which:
    // "a" goes to the "tick" entry and "b" to the optional one.
    auto timers = MakeWith<Timers>(std::make_shared<Clock>(Clock{3}), std::make_shared<Sound>(Sound{"a"}),
                                   std::make_shared<Sound>(Sound{"b"}));
    EXPECT_EQ(timers->startedAt, 3);
    EXPECT_EQ(timers->tick, "a");
    EXPECT_TRUE(timers->HasPlainSound());

    class Late : public Uses<Clock> {
    public:
        bool Given() const { return Get<Clock>() != nullptr; }
    };
    // Nothing is pending under this class's tag, so its Uses base starts with an empty tuple and
    // Get returns a null pointer instead of failing.
    Late late;  // made outside a container: given nothing
    EXPECT_FALSE(late.Given());
}

// A service waiting on its container's lifetime, which ends before its Dispose hook.
class Poller : public IDisposable, public Uses<Lifetime> {
public:
    Poller() {
        // Registering in the constructor needs the Lifetime to be there already, and puts the
        // callback in place before the container can be disposed.
        Get<Lifetime>()->Token().Register([] { Journal().push_back("lifetime ended"); });
    }
    void Dispose() override { Journal().push_back("dispose"); }
};

TEST(Uses, AServicesLifetimeEndsWhenItsContainerIsDisposedBeforeItsDisposeHook) {
    Journal().clear();
    auto parent = std::make_unique<DiContainer>();
    parent->Bind<Poller>().AsSingle().NonLazy();
    std::shared_ptr<DiContainer> child = parent->CreateChild();
    // Both tokens are taken while the containers are alive, so they can still be asked after the
    // child is disposed. They must be separate: ending the child leaves the parent's token, and
    // the Poller bound in the parent, untouched.
    CancellationToken childLifetime = child->Resolve<Lifetime>()->Token();
    CancellationToken parentLifetime = parent->Resolve<Lifetime>()->Token();
    child->Dispose();
    EXPECT_TRUE(childLifetime.IsCancellationRequested());
    EXPECT_FALSE(parentLifetime.IsCancellationRequested());
    EXPECT_TRUE(Journal().empty());
    // Destroying the parent disposes it: the token's callback writes its line first, then the
    // Poller's Dispose hook.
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
    // Title appears once in the list, so its plain type finds the entry that is bound under an id.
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

// Not registered with ComponentRegistry: the test makes it by type through InstantiateComponent,
// with its Clock handed in as an extra.
class Counter : public Component, public Uses<SignalBus, Clock> {
    ENGINE_COMPONENT(Counter)
public:
    void Awake() override { Journal().push_back("counter at " + std::to_string(Get<Clock>()->now)); }
};

}  // namespace
}  // namespace engine

// The registrations stand at global scope, so both namespaces are closed before them and opened
// again after. They let the test create the components by name.
ENGINE_REGISTER_COMPONENT(engine::Banner);
ENGINE_REGISTER_COMPONENT(engine::Badge);

namespace engine {
namespace {

class UsesComponents : public ::testing::Test {
protected:
    // SignalBus is a required entry of the components below, so the installer has to run before a
    // test injects one.
    UsesComponents() {
        Journal().clear();
        container.Install<SignalBusInstaller>();
    }
    // Declared before the container and so destroyed after it.
    Runtime runtime;
    DiContainer container;
};

TEST_F(UsesComponents, ARegisteredComponentIsInjectedThenConstructedBeforeItWakes) {
    EXPECT_NE(ComponentRegistry::FindInjector(typeid(Banner)), nullptr);
    EXPECT_EQ(ComponentRegistry::FindInjector(typeid(Title)), nullptr);  // nothing to give

    // A dormant root holds Awake back until Awaken, which leaves room to add the components and
    // inject them first.
    GameObject& root = GameObject::CreateDormant("root");
    Title& title = root.AddComponent<Title>();
    title.text = "hello";
    container.BindInstance(title).WithId("title");
    root.AddComponent(ComponentRegistry::Create("Banner"));
    // The child is under the root, so injecting the root must reach its Badge as well. Badge has
    // no Construct, so it adds a single line to the journal.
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
    // The extra Clock{9} served the first call and was not bound by it, so this call finds none.
    // The count below shows that the failed call left no second Counter behind.
    EXPECT_THROW(container.InstantiateComponent<Counter>(object), DiError);  // Clock is not bound
    EXPECT_EQ(object.GetComponents<Counter>().size(), 1u);
}

TEST_F(UsesComponents, InjectWithGivesAComponentItsListOutsideAContainer) {
    GameObject& object = GameObject::CreateDormant("holder");
    Banner& banner = object.AddComponent<Banner>();
    Title& title = object.AddComponent<Title>();
    title.text = "by hand";
    // The pointer to the title shares ownership with an empty pointer, so it owns nothing and will
    // not delete a component that belongs to its game object. The title must therefore outlive the
    // banner's use of it.
    InjectWith(banner, std::make_shared<SignalBus>(),
               std::shared_ptr<Title>(std::shared_ptr<Title>(), &title));
    object.Awaken();
    EXPECT_THAT(Journal(), ElementsAre("construct holder by hand", "awake holder"));
}

// A base that reads its list in its own constructor, a class that adds to it, and one that adds to that.
struct Paper {
    ENGINE_TYPE_NAME(Paper)
    int sheets = 0;
};

struct Ink {
    ENGINE_TYPE_NAME(Ink)
    std::string colour;
};

class Printer : public Uses<Clock, Optional<Paper>> {
public:
    ENGINE_TYPE_NAME(Printer)
    Printer() : bootedAt(Get<Clock>() ? Get<Clock>()->now : -1) {}
    int Sheets() const { return Get<Paper>() ? Get<Paper>()->sheets : 0; }
    // -1 when no Clock was given, which no Clock in these tests holds.
    int bootedAt;
};

// The whole list is Clock, Paper, Sound, Ink at indices 0 to 3, and the base's part has size 2.
// Get<Sound>() has index 2 and reads element 0 of the part kept here; Get<Clock>() has index 0 and
// is passed on to Printer.
class ColourPrinter : public UsesMore<Printer, Id<Sound, "beep">, Optional<Ink>> {
public:
    ENGINE_TYPE_NAME(ColourPrinter)
    ColourPrinter() : beep(Get<Sound>() ? Get<Sound>()->name : "") {}
    // Looked up in this class's own list, where Ink occurs once, so the plain type stays valid
    // even though PhotoPrinter adds a second Ink.
    std::string Colour() const { return Get<Ink>() ? Get<Ink>()->colour : ""; }
    int Now() const { return Get<Clock>()->now; }  // the base's entry
    std::string beep;
};

class PhotoPrinter final : public UsesMore<ColourPrinter, Id<Ink, "gloss">> {
public:
    ENGINE_TYPE_NAME(PhotoPrinter)
    std::string Gloss() const { return Get<Id<Ink, "gloss">>()->colour; }
    // Ink is listed twice now (the base's optional one and the gloss): named by its entry.
    std::string Plain() const { return Get<Optional<Ink>>() ? Get<Optional<Ink>>()->colour : ""; }
    // Paper has index 1, below the base's size of 4, so the call goes through ColourPrinter down
    // to Printer, two levels away.
    int Sheets() const { return Get<Paper>() ? Get<Paper>()->sheets : 0; }
};

// Pins the order that MakeWith, ConstructWith and InjectWith take their arguments in: the root
// base's entries first, the most derived class's last.
static_assert(
    std::is_same_v<PhotoPrinter::UsesList,
                   Deps<Clock, Optional<Paper>, Id<Sound, "beep">, Optional<Ink>, Id<Ink, "gloss">>>);

TEST(UsesMore, TheContainerResolvesTheWholeChainOnceAndEachLevelReadsItsPart) {
    DiContainer container;
    container.BindInstance(Clock{11});
    container.BindInstance(Sound{"ping"}).WithId("beep");
    container.BindInstance(Ink{"shiny"}).WithId("gloss");
    container.Bind<PhotoPrinter>().AsSingle();

    UnresolvedDependencies unresolved;
    auto photo = container.Resolve<PhotoPrinter>();
    EXPECT_EQ(photo->bootedAt, 11) << "the base is given its part before its constructor runs";
    EXPECT_EQ(photo->beep, "ping") << "so is the middle class";
    EXPECT_EQ(photo->Now(), 11);
    EXPECT_EQ(photo->Gloss(), "shiny");
    EXPECT_EQ(photo->Plain(), "") << "optional and unbound";
    EXPECT_EQ(photo->Colour(), "");
    EXPECT_EQ(photo->Sheets(), 0);
    // Each optional entry that arrived empty is asked for once, by the class being made.
    ASSERT_EQ(unresolved.Misses().size(), 2u) << unresolved.Text();
    // Misses come in list order, Paper at index 1 before Ink at index 3. The size is asserted
    // first so that these indices exist.
    EXPECT_EQ(unresolved.Misses()[0].dependency, "Paper");
    EXPECT_EQ(unresolved.Misses()[1].dependency, "Ink");
    EXPECT_EQ(unresolved.Misses()[1].neededBy, "PhotoPrinter");

    // A required entry of any level that is missing names itself, as with every request.
    struct Case {
        const char* missing;
        bool clock, beep, gloss;
    };
    // Each case leaves out one required entry, one per level of the chain, and looks for its type
    // name or id in the error.
    for (const Case& c : {Case{"Clock", false, true, true}, Case{"beep", true, false, true},
                          Case{"gloss", true, true, false}}) {
        DiContainer partial;
        if (c.clock) {
            partial.BindInstance(Clock{1});
        }
        if (c.beep) {
            partial.BindInstance(Sound{"b"}).WithId("beep");
        }
        if (c.gloss) {
            partial.BindInstance(Ink{"g"}).WithId("gloss");
        }
        try {
            partial.Instantiate<PhotoPrinter>();
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "made without " << c.missing;
        } catch (const DiError& error) {
            EXPECT_THAT(error.what(), ::testing::HasSubstr(c.missing));
        }
    }
}

TEST(UsesMore, ExtrasOfTheContainerFillEntriesOfEveryLevel) {
    DiContainer container;
    container.BindInstance(Sound{"ping"}).WithId("beep");
    container.BindInstance(Ink{"shiny"}).WithId("gloss");
    // The extras match by type and fill the root base's entries, an optional one included, while
    // the two entries with ids come from the bindings.
    auto photo = container.Instantiate<PhotoPrinter>(Clock{4}, Paper{12});
    EXPECT_EQ(photo->bootedAt, 4);
    EXPECT_EQ(photo->Sheets(), 12);
}

TEST(UsesMore, MakeWithAndConstructWithTakeTheBasesEntriesFirst) {
    auto colour =
        MakeWith<ColourPrinter>(std::make_shared<Clock>(Clock{2}), std::make_shared<Paper>(Paper{5}),
                                std::make_shared<Sound>(Sound{"bip"}), std::make_shared<Ink>(Ink{"cyan"}));
    EXPECT_EQ(colour->bootedAt, 2);
    EXPECT_EQ(colour->Sheets(), 5);
    EXPECT_EQ(colour->beep, "bip");
    EXPECT_EQ(colour->Colour(), "cyan");

    // Optional entries keep their place in the order, so a missing one is passed as nullptr. Here
    // Paper and the plain Ink are empty, and the last argument still lands in "gloss".
    PhotoPrinter photo = ConstructWith<PhotoPrinter>(std::make_shared<Clock>(Clock{3}), nullptr,
                                                     std::make_shared<Sound>(Sound{"bop"}), nullptr,
                                                     std::make_shared<Ink>(Ink{"matt"}));
    EXPECT_EQ(photo.bootedAt, 3);
    EXPECT_EQ(photo.beep, "bop");
    EXPECT_EQ(photo.Gloss(), "matt");
    EXPECT_EQ(photo.Plain(), "");

    // Made outside a container: given nothing at any level.
    PhotoPrinter bare;
    // These constructors test their pointers before use, unlike that of Timers, which is what
    // makes an object without dependencies possible.
    EXPECT_EQ(bare.bootedAt, -1);
    EXPECT_EQ(bare.beep, "");
}

// A component base with a Construct hook of its own, and one that adds to its list.
class Lamp : public Component, public Uses<SignalBus, Optional<Title>> {
    ENGINE_COMPONENT(Lamp)
public:
    void Construct() { Journal().push_back("lamp " + std::string(Get<SignalBus>() ? "bus" : "no bus")); }
};

class Flasher final : public UsesMore<Lamp, Clock> {
    ENGINE_COMPONENT(Flasher)
public:
    void Construct() {
        // This Construct hides Lamp's and only the most derived one is run, so without this call
        // the "lamp" line would be missing.
        Lamp::Construct();
        Journal().push_back("flasher at " + std::to_string(Get<Clock>()->now) +
                            (Get<Title>() ? " titled " + Get<Title>()->text : " untitled"));
    }
};

}  // namespace
}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::Flasher);

namespace engine {
namespace {

TEST_F(UsesComponents, AComponentThatAddsToItsBasesListIsGivenBothParts) {
    container.BindInstance(Clock{8});
    GameObject& root = GameObject::CreateDormant("root");
    root.AddComponent(ComponentRegistry::Create("Flasher"));
    container.InjectGameObject(root);
    Flasher& injected = *root.GetComponent<Flasher>();
    // The root is still dormant: Construct runs during injection and does not wait for Awaken.
    // Title is optional and unbound, hence "untitled".
    EXPECT_THAT(Journal(), ElementsAre("lamp bus", "flasher at 8 untitled"));

    Journal().clear();
    // Clock{8} is bound, yet the extra Clock{6} wins for this one component.
    container.InstantiateComponent<Flasher>(root, Clock{6});
    EXPECT_THAT(Journal(), ElementsAre("lamp bus", "flasher at 6 untitled"));

    Journal().clear();
    Title& title = root.AddComponent<Title>();
    title.text = "by hand";
    // Injecting an object a second time replaces the base's part and the added part, then runs
    // Construct again.
    InjectWith(injected, std::make_shared<SignalBus>(),
               std::shared_ptr<Title>(std::shared_ptr<Title>(), &title), std::make_shared<Clock>(Clock{1}));
    EXPECT_THAT(Journal(), ElementsAre("lamp bus", "flasher at 1 titled by hand"));
}
}  // namespace
}  // namespace engine
