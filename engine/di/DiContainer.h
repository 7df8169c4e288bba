#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/di/Binding.h"
#include "engine/di/Deps.h"
#include "engine/di/DiError.h"
#include "engine/di/Installer.h"
#include "engine/di/SignalBus.h"
#include "engine/di/TickableManager.h"
#include "engine/di/TypeTag.h"
#include "engine/di/Uses.h"

namespace engine {

template <class Concrete, class... Contracts>
class BindingBuilder;

namespace di_detail {

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

// Values that BindInstance copies (everything but pointers, handles and engine objects).
template <class T>
concept CopiedValue = !IsSharedPtr<std::decay_t<T>>::value && !IsRef<std::decay_t<T>>::value &&
                      !std::is_pointer_v<std::decay_t<T>> && !std::is_base_of_v<Object, std::decay_t<T>>;

template <class T>
concept SceneObject = std::is_base_of_v<Object, T>;

template <class T>
concept ComponentClass = std::is_base_of_v<Component, T>;

template <class T>
std::shared_ptr<T> NotOwned(T* object) {
    return std::shared_ptr<T>(std::shared_ptr<T>(), object);
}

// Whether the container can construct T: by default, after resolving its Uses list when it has one.
template <class T>
struct Constructible : std::bool_constant<!std::is_abstract_v<T> && std::is_default_constructible_v<T>> {};

// Extra arguments of Instantiate / Inject: every extra goes to the first dependency of its type (or of a
// base of its type) that an earlier extra has not taken. An extra that fits no dependency does not compile.
template <class List, class... Extra>
struct ExtraPlan;
template <class... D, class... Extra>
struct ExtraPlan<Deps<D...>, Extra...> {
    static constexpr std::size_t DEPS = sizeof...(D);
    static constexpr std::size_t EXTRAS = sizeof...(Extra);

    template <class Dep>
    static constexpr std::array<bool, EXTRAS> Row() {
        return {std::is_convertible_v<Extra, std::shared_ptr<typename DepTraits<Dep>::Type>>...};
    }

    static constexpr std::array<int, DEPS> Assign() {
        constexpr std::array<std::array<bool, EXTRAS>, DEPS> match{Row<D>()...};
        std::array<int, DEPS> assign{};
        std::array<bool, EXTRAS> taken{};
        for (std::size_t i = 0; i < DEPS; ++i) {
            assign[i] = -1;
            for (std::size_t j = 0; j < EXTRAS; ++j) {
                if (match[i][j] && !taken[j]) {
                    assign[i] = static_cast<int>(j);
                    taken[j] = true;
                    break;
                }
            }
        }
        return assign;
    }

    static constexpr std::array<int, DEPS> ASSIGN = Assign();

    static constexpr bool AllUsed() {
        std::size_t used = 0;
        for (int a : ASSIGN) {
            used += a >= 0 ? 1 : 0;
        }
        return used == EXTRAS;
    }
};

// An extra argument as the shared pointer it is handed over as: shared pointers as they are, values copied.
template <class E>
auto AsExtra(E&& extra) {
    if constexpr (IsSharedPtr<std::decay_t<E>>::value) {
        return std::forward<E>(extra);
    } else {
        return std::make_shared<std::decay_t<E>>(std::forward<E>(extra));
    }
}

template <class List, class Tuple>
struct PlanOfImpl;
template <class List, class... P>
struct PlanOfImpl<List, std::tuple<P...>> {
    using Type = ExtraPlan<List, P...>;
};
template <class List, class Tuple>
using PlanOf = typename PlanOfImpl<List, Tuple>::Type;

struct Request {
    TypeTag type = nullptr;
    std::string_view id;
    TypeTag consumer = nullptr;
    bool optional = false;
};

}  // namespace di_detail

// The dependency-injection container.
//
// Bindings are made first (directly or by installers); the container starts at Start() or at the first
// request made of it (Resolve..., Instantiate..., Inject), and takes no bindings after that. Starting creates
// the eager bindings and every binding whose class implements a container hook (IInitializable, ITickable,
// ILateTickable, IDisposable, ILateDisposable), then runs Initialize in binding order. Tick and LateTick run
// every frame (ContainerLoop hooks them into the player loop); Dispose, then LateDispose, run in reverse
// binding order when the container is disposed or destroyed.
//
// Every binding is one single instance: binding a class to several contracts (its interfaces and itself)
// gives all of them the same object. A request is answered by the nearest container that has a match,
// walking up the parents; a binding with WhenInjectedInto wins over one without; two matches where one is
// asked for is an error. Misuse throws DiError naming the classes and the chain of requests.
//
// The container is given to the objects it makes (`engine::Uses<engine::DiContainer>`) as a non-owning
// pointer: it outlives the objects it owns. So are its tick registry (engine::TickableManager) and its
// lifetime (engine::Lifetime), which ends when the container is disposed, after its children and before
// its Dispose hooks: the token services give their waits.
class DiContainer {
public:
    DiContainer();
    ~DiContainer();
    DiContainer(const DiContainer&) = delete;
    DiContainer& operator=(const DiContainer&) = delete;

    // A child resolves through this container. It is disposed when its owner drops it, or with this
    // container, whichever comes first. Its ticks run after this container's.
    std::shared_ptr<DiContainer> CreateChild();
    DiContainer* GetParent() const { return _parent; }

    // ---- Bindings ----

    // Binds the contracts to one object. Without To/From..., the object is the first contract itself,
    // made from its Uses list: `Bind<Foo>().AsSingle()`, `Bind<IFoo>().To<Foo>()`.
    template <class First, class... More>
    BindingBuilder<First, First, More...> Bind();

    // Binds T to the listed interfaces and to itself (or only to the interfaces).
    template <class T, class... Interfaces>
    BindingBuilder<T, T, Interfaces...> BindInterfacesAndSelfTo();
    template <class T, class... Interfaces>
    BindingBuilder<T, Interfaces...> BindInterfacesTo();

    // Binds an object shared with its owner (`BindInstance(config)`), or a copy of a value
    // (`BindInstance(std::string(...))`).
    template <class T>
    BindingBuilder<T, T> BindInstance(std::shared_ptr<T> instance);
    template <di_detail::CopiedValue T>
    BindingBuilder<std::decay_t<T>, std::decay_t<T>> BindInstance(T&& value);
    // Binds a scene object (or anything given by pointer or Ref) without owning it: it must outlive the
    // container's use of it, as the objects of the container's own tree do. Null throws.
    template <di_detail::SceneObject T>
    BindingBuilder<T, T> BindInstance(T& object) {
        return BindInstance(&object);
    }
    template <class T>
    BindingBuilder<T, T> BindInstance(T* object);
    template <class T>
    BindingBuilder<T, T> BindInstance(const Ref<T>& object) {
        return BindInstance(object.Get());
    }

    // Makes an installer and runs its InstallBindings on this container. The installer lives as long as the
    // container, so functions it hands to its bindings may use its members.
    template <class TInstaller, class... Args>
    void Install(Args&&... args) {
        static_assert(std::is_base_of_v<Installer, TInstaller>, "Install<T>() takes an Installer");
        auto installer = std::make_unique<TInstaller>(std::forward<Args>(args)...);
        Install(static_cast<Installer&>(*installer));
        _installers.push_back(std::move(installer));
    }
    // Runs the InstallBindings of an installer that lives elsewhere (an installer component).
    void Install(Installer& installer);

    // Declares a signal on the nearest SignalBus (see SignalBusInstaller).
    template <class S>
    SignalDeclaration DeclareSignal() {
        return FindSignalBus(di_detail::NameOf<S>()).template DeclareSignal<S>();
    }

    // ---- Resolution ----

    // Throws DiError when nothing or more than one binding matches.
    template <class T>
    std::shared_ptr<T> Resolve(std::string_view id = {}) {
        EnsureStarted();
        return std::static_pointer_cast<T>(ResolveRaw({di_detail::TagOf<T>(), id, nullptr, false}));
    }

    // Empty when nothing matches; still throws when more than one binding matches.
    template <class T>
    std::shared_ptr<T> TryResolve(std::string_view id = {}) {
        EnsureStarted();
        return std::static_pointer_cast<T>(ResolveRaw({di_detail::TagOf<T>(), id, nullptr, true}));
    }

    // Every match, in binding order, this container's first, then its parent's.
    template <class T>
    std::vector<std::shared_ptr<T>> ResolveAll(std::string_view id = {}) {
        EnsureStarted();
        std::vector<std::shared_ptr<T>> result;
        for (auto& object : ResolveAllRaw({di_detail::TagOf<T>(), id, nullptr, false})) {
            result.push_back(std::static_pointer_cast<T>(std::move(object)));
        }
        return result;
    }

    // Makes a new T (not owned by the container), given its Uses list. Extra arguments (shared pointers
    // or values) fill the dependencies of their type before the container is asked.
    template <class T, class... Extra>
    std::shared_ptr<T> Instantiate(Extra&&... extra) {
        EnsureStarted();
        return Make<T>(std::make_tuple(di_detail::AsExtra(std::forward<Extra>(extra))...));
    }

    // Gives `object` its Uses list, then runs its Construct() hook (scene components); extras as above.
    template <class T, class... Extra>
    void Inject(T& object, Extra&&... extra) {
        EnsureStarted();
        InjectInto(object, std::make_tuple(di_detail::AsExtra(std::forward<Extra>(extra))...));
    }

    // Adds a T to `object`, injected before its Awake; extras as above. When a dependency is missing it
    // throws before adding anything.
    template <di_detail::ComponentClass T, class... Extra>
    T& InstantiateComponent(GameObject& object, Extra&&... extra) {
        EnsureStarted();
        if constexpr (di_detail::HasUses<T>) {
            auto extras = std::make_tuple(di_detail::AsExtra(std::forward<Extra>(extra))...);
            auto args = ArgumentsFor<T>(extras);
            Component& added = object.AddComponent(std::make_unique<T>(), [&args](Component& component) {
                di_detail::UsesAccess::Give(static_cast<T&>(component), std::move(args));
                di_detail::RunConstructHook(static_cast<T&>(component));
            });
            return static_cast<T&>(added);
        } else {
            static_assert(sizeof...(Extra) == 0, "extra arguments given to a class without a Uses list");
            return object.AddComponent<T>();
        }
    }

    // A T on a new object owned by the container: it survives scene loads and is destroyed with the
    // container. The object is named after the class unless a name is given.
    template <di_detail::ComponentClass T>
    T& InstantiateComponentOnNewGameObject(std::string name = {}) {
        EnsureStarted();
        GameObject& object = NewOwnedGameObject(name.empty() ? di_detail::NameOf<T>() : std::move(name));
        return InstantiateComponent<T>(object);
    }

    // Injects every component of an existing tree: the root, then its descendants depth first (inactive
    // ones included), each object's components in order. A component is injected when its class has an
    // Uses list and its injector (registered with it, ComponentRegistry). Does not start the container.
    void InjectGameObject(GameObject& root);

    // For a tree just made from a template, before its callbacks run. When the root carries installer
    // components, the tree gets its own child container, owned by the root (ContainerOwner) and disposed
    // when it is destroyed: the installers fill it in component order, the tree is injected with it, then
    // it starts. Otherwise the tree is injected with this container. Returns the container used.
    DiContainer& InjectInstance(GameObject& root);

    // ---- Lifecycle ----

    // Creates the eager bindings and runs Initialize in binding order. Further calls do nothing.
    void Start();
    // Ticks this container's tickables, then its children's. Does nothing before Start.
    void Tick();
    void LateTick();
    // Disposes the children, runs Dispose then LateDispose in reverse binding order and releases every
    // object. Further calls do nothing; resolving afterwards throws.
    void Dispose();

    bool IsStarted() const { return _state != State::Installing; }
    bool IsDisposed() const { return _state == State::Disposed; }

    TickableManager& GetTickableManager() { return _tickables; }

private:
    template <class Concrete, class... Contracts>
    friend class BindingBuilder;
    template <class T>
    friend struct InjectorOf;

    enum class State { Installing, Creating, Initializing, Running, Disposing, Disposed };

    struct ContractRef {
        di_detail::Binding* binding;
        std::size_t contract;
    };

    struct Child {
        DiContainer* container;
        std::weak_ptr<DiContainer> handle;
        bool ownedByBinding;
    };

    explicit DiContainer(DiContainer* parent);

    void EnsureStarted() {
        if (_state != State::Running) {
            EnsureStartedSlow();
        }
    }
    void EnsureStartedSlow();

    di_detail::Binding& AddBinding(di_detail::TypeTag first);
    template <bool MADE_BY_SELF, class Concrete, class... Contracts>
    BindingBuilder<Concrete, Contracts...> NewBinding();
    void Index(di_detail::Binding& binding);

    std::shared_ptr<void> ResolveRaw(const di_detail::Request& request);
    std::vector<std::shared_ptr<void>> ResolveAllRaw(const di_detail::Request& request);
    const std::shared_ptr<void>& Materialize(di_detail::Binding& binding, std::size_t contract);
    void CreateInstance(di_detail::Binding& binding);
    std::shared_ptr<DiContainer> MakeSubContainer(di_detail::Binding& binding);

    void CreateEager();
    void RunInitialize();
    void DisposePhase();
    void LateDisposePhase();
    void Release();
    void DisposeChildren();
    void ForgetChild(DiContainer* child);
    SignalBus& FindSignalBus(const std::string& signal);
    GameObject& NewOwnedGameObject(std::string name);
    void InjectTree(GameObject& root);

    // One dependency of `Consumer`: the extra argument planned for it, or the container's answer.
    template <class Consumer, class Dep, int EXTRA, class Tuple>
    auto Argument(Tuple& extras) {
        using Traits = di_detail::DepTraits<Dep>;
        using Type = typename Traits::Type;
        if constexpr (EXTRA >= 0) {
            return std::shared_ptr<Type>(std::get<EXTRA>(extras));
        } else {
            return std::static_pointer_cast<Type>(ResolveRaw(
                {di_detail::TagOf<Type>(), Traits::ID, di_detail::TagOf<Consumer>(), Traits::OPTIONAL}));
        }
    }

    // The dependencies in declaration order (braced initialisation evaluates left to right).
    template <class Consumer, class Plan, class Tuple, class... D, std::size_t... I>
    auto ArgumentsOf(Tuple& extras, Deps<D...>*, std::index_sequence<I...>) {
        return std::tuple<std::shared_ptr<typename di_detail::DepTraits<D>::Type>...>{
            Argument<Consumer, D, Plan::ASSIGN[I]>(extras)...};
    }

    template <class Consumer, class Tuple>
    auto ArgumentsFor(Tuple& extras) {
        using List = typename di_detail::InjectListOf<Consumer>::Type;
        using Plan = di_detail::PlanOf<List, Tuple>;
        static_assert(Plan::AllUsed(), "an extra argument matches no dependency of the class's Uses list");
        ChainScope scope(di_detail::TagOf<Consumer>(), {});
        return ArgumentsOf<Consumer, Plan>(extras, static_cast<List*>(nullptr),
                                           std::make_index_sequence<Plan::DEPS>{});
    }

    template <class T, class Tuple>
    std::shared_ptr<T> Make(Tuple extras) {
        static_assert(!std::is_abstract_v<T>, "the container cannot make an abstract class");
        static_assert(di_detail::Constructible<T>::value,
                      "the container makes a class with its default constructor; its Uses list is given to "
                      "its Uses base before that constructor runs");
        if constexpr (di_detail::HasUses<T>) {
            auto args = ArgumentsFor<T>(extras);
            return di_detail::MakeGiven<T>(args, [] { return std::make_shared<T>(); });
        } else {
            static_assert(std::tuple_size_v<Tuple> == 0,
                          "extra arguments given to a class without a Uses list");
            return std::make_shared<T>();
        }
    }

    template <class T, class Tuple>
    void InjectInto(T& object, Tuple extras) {
        if constexpr (di_detail::HasUses<T>) {
            di_detail::UsesAccess::Give(object, ArgumentsFor<T>(extras));
            di_detail::RunConstructHook(object);
        } else {
            static_assert(std::tuple_size_v<Tuple> == 0,
                          "extra arguments given to a class without a Uses list");
        }
    }

    // Makes the concrete class of a binding that has no other source.
    template <class T>
    static std::shared_ptr<void> CreateSelf(DiContainer& container) {
        if constexpr (std::is_abstract_v<T>) {
            throw DiError(di_detail::NameOf<T>() +
                          " is abstract: bind it To<...>(), FromInstance or FromFactory" +
                          container.ChainText());
        } else if constexpr (std::is_base_of_v<Object, T>) {
            throw DiError(di_detail::NameOf<T>() +
                          " is a scene object: bind an existing one with BindInstance" +
                          container.ChainText());
        } else if constexpr (std::is_default_constructible_v<T>) {
            return container.Make<T>(std::tuple<>{});
        } else {
            throw DiError(di_detail::NameOf<T>() +
                          " has no default constructor: bind it FromInstance or FromFactory" +
                          container.ChainText());
        }
    }

    // The chain of classes being made, for messages and cycle detection.
    struct ChainScope {
        ChainScope(di_detail::TypeTag type, std::string_view id);
        ~ChainScope();
        ChainScope(const ChainScope&) = delete;
        ChainScope& operator=(const ChainScope&) = delete;
    };
    static std::string ChainText();

    DiContainer* _parent = nullptr;
    State _state = State::Installing;
    bool _wasStarted = false;
    bool _lateDisposed = false;
    std::vector<std::unique_ptr<di_detail::Binding>> _bindings;
    std::unordered_map<di_detail::TypeTag, std::vector<ContractRef>> _index;
    std::vector<Child> _children;
    int _ticking = 0;
    bool _childrenDirty = false;
    TickableManager _tickables;
    Lifetime _lifetime;
    std::vector<Ref<GameObject>> _ownedObjects;
    std::vector<std::unique_ptr<Installer>> _installers;
};

}  // namespace engine

#include "engine/di/BindingBuilder.h"
