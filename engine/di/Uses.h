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
// Uses base from its constructor: the base takes the innermost entry of its own list.
struct PendingUses {
    const void* list;
    void* dependencies;
    bool taken;
};

class PendingUsesScope {
public:
    PendingUsesScope(const void* list, void* dependencies);
    ~PendingUsesScope();
    PendingUsesScope(const PendingUsesScope&) = delete;
    PendingUsesScope& operator=(const PendingUsesScope&) = delete;
};

// The innermost pending entry of `list` that no base took yet, taken now; null when there is none.
void* TakePendingUses(const void* list);

template <class List>
const void* ListTag() {
    static const char tag = 0;
    return &tag;
}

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

struct UsesAccess;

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
template <class... D>
class Uses {
public:
    using UsesList = Deps<D...>;
    using UsesBase = Uses;
    using Dependencies = std::tuple<std::shared_ptr<typename di_detail::DepTraits<D>::Type>...>;

protected:
    Uses() {
        if (void* pending = di_detail::TakePendingUses(di_detail::ListTag<UsesList>())) {
            _uses = std::move(*static_cast<Dependencies*>(pending));
        }
    }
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

    Dependencies _uses;
};

namespace di_detail {

template <class T>
concept HasUses = requires {
    typename T::UsesList;
    typename T::UsesBase;
};

struct UsesAccess {
    template <class T>
    static void Give(T& object, typename T::UsesBase::Dependencies dependencies) {
        static_cast<typename T::UsesBase&>(object)._uses = std::move(dependencies);
    }
};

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
    di_detail::PendingUsesScope scope(di_detail::ListTag<typename T::UsesList>(), &given);
    return std::make_shared<T>();
}

// The same for an object held by value (a local, a member): `Foo foo = engine::ConstructWith<Foo>(bus);`.
template <class T, class... A>
requires di_detail::HasUses<T> T ConstructWith(A&&... dependencies) {
    typename T::UsesBase::Dependencies given{std::forward<A>(dependencies)...};
    di_detail::PendingUsesScope scope(di_detail::ListTag<typename T::UsesList>(), &given);
    return T();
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
