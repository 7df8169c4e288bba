#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>

#include "engine/di/Deps.h"
#include "engine/di/TypeTag.h"

namespace engine {

namespace di_detail {

// The dependencies the container (or MakeWith) resolved for the object being constructed, handed to its
// Uses bases from their constructors: each base takes the innermost entry under its own tag.
struct PendingUses {
    const void* tag;
    void* dependencies;
    bool taken;
};

class PendingUsesScope {
public:
    PendingUsesScope(const void* tag, void* dependencies);
    ~PendingUsesScope();
    PendingUsesScope(const PendingUsesScope&) = delete;
    PendingUsesScope& operator=(const PendingUsesScope&) = delete;
};

// The innermost pending entry under `tag` that no base took yet, taken now; null when there is none.
void* TakePendingUses(const void* tag);

// One tag per Uses base class.
template <class U>
const void* UsesTag() {
    static const char tag = 0;
    return &tag;
}

template <class U>
typename U::OwnDependencies TakeOwnUses() {
    if (void* pending = TakePendingUses(UsesTag<U>())) {
        return std::move(*static_cast<typename U::OwnDependencies*>(pending));
    }
    return {};
}

template <class... D>
using DependenciesOf = std::tuple<std::shared_ptr<typename DepTraits<D>::Type>...>;

template <class List>
struct ListTraits;

template <class... D>
struct ListTraits<Deps<D...>> {
    static constexpr std::size_t SIZE = sizeof...(D);
    using Dependencies = DependenciesOf<D...>;
    template <class... More>
    using Plus = Deps<D..., More...>;
};

// The index in D... of the entry Get<Q>() reads: the exact entry (`Id<T, "name">`, `Optional<T>`), else
// the one entry of type Q. Too many or no match is SIZE (and a static_assert at the call).
template <class Q, class... D>
consteval std::size_t IndexOfDependency() {
    constexpr std::size_t SIZE = sizeof...(D);
    constexpr std::array<bool, SIZE> exact{std::is_same_v<Q, D>...};
    constexpr std::array<bool, SIZE> byType{std::is_same_v<Q, typename DepTraits<D>::Type>...};
    std::size_t found = SIZE;
    std::size_t count = 0;
    for (std::size_t i = 0; i < SIZE; ++i) {
        if (exact[i]) {
            found = i;
            ++count;
        }
    }
    if (count == 1) {
        return found;
    }
    count = 0;
    for (std::size_t i = 0; i < SIZE; ++i) {
        if (byType[i]) {
            found = i;
            ++count;
        }
    }
    return count == 1 ? found : SIZE;
}

template <class Q, class List>
struct IndexInList;

template <class Q, class... D>
struct IndexInList<Q, Deps<D...>> {
    static constexpr std::size_t VALUE = IndexOfDependency<Q, D...>();
};

// Whether `D` asks for what an entry of `List` asks for already (the same type under the same id, optional
// or not).
template <class D, class List>
struct InList;

template <class D, class... L>
struct InList<D, Deps<L...>> {
    static constexpr bool VALUE =
        ((std::is_same_v<typename DepTraits<D>::Type, typename DepTraits<L>::Type> &&
          DepTraits<D>::ID == DepTraits<L>::ID) ||
         ...);
};

template <class T>
concept HasUses = requires {
    typename T::UsesList;
    typename T::UsesBase;
};

struct UsesAccess;

template <class U>
struct UsesParts;

}  // namespace di_detail

// What a class is given by the container, declared once, for services and components alike:
//
//     class TimersService final : public ITimersService,
//                                 public engine::Uses<engine::SignalBus, engine::Preferences> {
//         ...  Get<engine::SignalBus>()->Fire(...);
//     };
//
// `engine::Id<T, "name">` marks a dependency bound under an id, `engine::Optional<T>` one that may be
// missing (it then reads as an empty pointer). Get<T>() reads a dependency by its type, or by its exact
// entry (`Get<engine::Id<Camera, "ui">>()`) when two entries share a type. Before the object is given its
// list (a component not injected yet, an object made outside a container) every entry reads as empty.
//
// A class the container makes (Bind, Instantiate) is default-constructed: the container resolves the list
// first and this base takes it in its own constructor, so the derived constructor may already use Get.
// A component made from a template is given its list after its fields are read; its `void Construct()`,
// when it has one, runs then, before Awake (engine/README.md, the component lifecycle). Derive publicly.
// Outside a container, MakeWith / InjectWith (below) hand the dependencies over in the list's order.
// A class whose base has a list already states what it adds with engine::UsesMore (below).
template <class... D>
class Uses {
public:
    using UsesList = Deps<D...>;
    using UsesBase = Uses;
    using Dependencies = di_detail::DependenciesOf<D...>;
    using OwnDependencies = Dependencies;

protected:
    Uses() = default;
    Uses(const Uses&) = default;
    Uses& operator=(const Uses&) = default;
    ~Uses() = default;

    template <class Q>
    const auto& Get() const {
        constexpr std::size_t INDEX = di_detail::IndexOfDependency<Q, D...>();
        static_assert(INDEX < sizeof...(D),
                      "Get<T>() names no entry of the Uses list, or a type listed twice: name the entry "
                      "(engine::Id<T, \"name\">)");
        return std::get<INDEX>(_uses);
    }

private:
    friend struct di_detail::UsesAccess;

    Dependencies _uses = di_detail::TakeOwnUses<Uses>();
};

// A class derived from a base with a Uses list that is given more: it derives from UsesMore<Base, ...>
// instead of Base, and lists only what it adds:
//
//     class TrashCan final : public engine::UsesMore<InteractableObject, IObjectsRestoreService> {
//         ...  Get<IObjectsRestoreService>() and Get<IEffectAppliersService>() (the base's) alike
//     };
//
// Its list is the base's followed by the added entries, resolved once: the base's part goes to the base's
// own Uses (the base reads it with its own Get<T>(), in its constructor too), the added part stays here.
// Get<T>() reads both. MakeWith / ConstructWith / InjectWith take the whole list in that order: the base's
// entries first (a base that is a UsesMore itself: its base's before its own), then the added ones.
// Chains of any depth compose so. An entry the base lists already (the same type and id, optional or not)
// does not compile: the class reads the base's. The Construct hook is the most derived class's; one that
// hides a base's Construct calls it.
template <class B, class... D>
class UsesMore : public B {
    static_assert(
        di_detail::HasUses<B>,
        "UsesMore<Base, ...>: Base has no Uses list; derive from Base and engine::Uses<...> instead");
    static_assert(!(di_detail::InList<D, typename B::UsesList>::VALUE || ...),
                  "UsesMore<Base, ...> lists an entry of Base's Uses list again: drop it, Get<T>() reads the "
                  "base's");

public:
    using UsesList = typename di_detail::ListTraits<typename B::UsesList>::template Plus<D...>;
    using UsesBase = UsesMore;
    using Dependencies = typename di_detail::ListTraits<UsesList>::Dependencies;
    using OwnDependencies = di_detail::DependenciesOf<D...>;

protected:
    template <class Q>
    const auto& Get() const {
        constexpr std::size_t INDEX = di_detail::IndexInList<Q, UsesList>::VALUE;
        constexpr std::size_t BASE = di_detail::ListTraits<typename B::UsesList>::SIZE;
        static_assert(INDEX < BASE + sizeof...(D),
                      "Get<T>() names no entry of the Uses list (the base's and the added ones), or a type "
                      "listed twice: name the entry (engine::Id<T, \"name\">)");
        if constexpr (INDEX < BASE) {
            return B::template Get<Q>();
        } else {
            return std::get<INDEX - BASE>(_more);
        }
    }

private:
    friend struct di_detail::UsesAccess;

    OwnDependencies _more = di_detail::TakeOwnUses<UsesMore>();
};

namespace di_detail {

template <std::size_t OFFSET, class Tuple, std::size_t... I>
auto Slice(Tuple& whole, std::index_sequence<I...>) {
    return std::tuple<std::tuple_element_t<OFFSET + I, Tuple>...>{std::move(std::get<OFFSET + I>(whole))...};
}

// How the dependencies of a whole list reach each Uses base of a class: staged for the bases'
// constructors (Stage), or given to an existing object (Give).
template <class... D>
struct UsesParts<Uses<D...>> {
    using Dependencies = typename Uses<D...>::Dependencies;

    template <class Make>
    static auto Stage(Dependencies& whole, Make&& make) {
        PendingUsesScope scope(UsesTag<Uses<D...>>(), &whole);
        return make();
    }

    static void Give(Uses<D...>& object, Dependencies whole);
};

template <class B, class... D>
struct UsesParts<UsesMore<B, D...>> {
    using Dependencies = typename UsesMore<B, D...>::Dependencies;
    using BaseParts = UsesParts<typename B::UsesBase>;
    static constexpr std::size_t BASE = ListTraits<typename B::UsesList>::SIZE;

    template <class Make>
    static auto Stage(Dependencies& whole, Make&& make) {
        auto base = Slice<0>(whole, std::make_index_sequence<BASE>{});
        auto own = Slice<BASE>(whole, std::index_sequence_for<D...>{});
        PendingUsesScope scope(UsesTag<UsesMore<B, D...>>(), &own);
        return BaseParts::Stage(base, std::forward<Make>(make));
    }

    static void Give(UsesMore<B, D...>& object, Dependencies whole);
};

struct UsesAccess {
    template <class... D>
    static auto& Own(Uses<D...>& object) {
        return object._uses;
    }
    template <class B, class... D>
    static auto& Own(UsesMore<B, D...>& object) {
        return object._more;
    }

    template <class T>
    static void Give(T& object, typename T::UsesBase::Dependencies dependencies) {
        UsesParts<typename T::UsesBase>::Give(object, std::move(dependencies));
    }
};

template <class... D>
void UsesParts<Uses<D...>>::Give(Uses<D...>& object, Dependencies whole) {
    UsesAccess::Own(object) = std::move(whole);
}

template <class B, class... D>
void UsesParts<UsesMore<B, D...>>::Give(UsesMore<B, D...>& object, Dependencies whole) {
    UsesAccess::Own(object) = Slice<BASE>(whole, std::index_sequence_for<D...>{});
    BaseParts::Give(object, Slice<0>(whole, std::make_index_sequence<BASE>{}));
}

// Makes a T (`make()`) whose Uses bases take `dependencies`, its whole list, in their constructors.
template <class T, class Make>
auto MakeGiven(typename T::UsesBase::Dependencies& dependencies, Make&& make) {
    return UsesParts<typename T::UsesBase>::Stage(dependencies, std::forward<Make>(make));
}

template <class T>
void RunConstructHook(T& object) {
    if constexpr (requires { object.Construct(); }) {
        object.Construct();
    }
}

}  // namespace di_detail

// A new T given `dependencies` in the order of its Uses list (tests, objects made outside a container).
template <class T, class... A>
requires di_detail::HasUses<T> std::shared_ptr<T> MakeWith(A&&... dependencies) {
    typename T::UsesBase::Dependencies given{std::forward<A>(dependencies)...};
    return di_detail::MakeGiven<T>(given, [] { return std::make_shared<T>(); });
}

// The same for an object held by value (a local, a member): `Foo foo = engine::ConstructWith<Foo>(bus);`.
template <class T, class... A>
requires di_detail::HasUses<T> T ConstructWith(A&&... dependencies) {
    typename T::UsesBase::Dependencies given{std::forward<A>(dependencies)...};
    return di_detail::MakeGiven<T>(given, [] { return T(); });
}

// Gives an existing object (a component) `dependencies` in the order of its Uses list, then runs its
// Construct hook, as the container does.
template <class T, class... A>
requires di_detail::HasUses<T>
void InjectWith(T& object, A&&... dependencies) {
    di_detail::UsesAccess::Give(object, typename T::UsesBase::Dependencies{std::forward<A>(dependencies)...});
    di_detail::RunConstructHook(object);
}

}  // namespace engine
