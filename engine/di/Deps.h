#pragma once

#include <memory>
#include <string_view>

#include "engine/di/Id.h"
#include "engine/di/Optional.h"

namespace engine {

// The list of an engine::Uses base (engine/di/Uses.h). Each entry D arrives as `std::shared_ptr<D>`;
// `engine::Id<T, "name">` and `engine::Optional<T>` mark ids and optional entries.
template <class... D>
struct Deps {};

namespace di_detail {

template <class D>
struct DepTraits {
    using Type = D;
    static constexpr std::string_view ID{};
    static constexpr bool OPTIONAL = false;
};

template <class T, FixedString Name>
struct DepTraits<Id<T, Name>> {
    using Type = T;
    static constexpr std::string_view ID = Name.View();
    static constexpr bool OPTIONAL = false;
};

template <class D>
struct DepTraits<Optional<D>> {
    static_assert(!DepTraits<D>::OPTIONAL, "Optional<Optional<T>> is one Optional too many");
    using Type = typename DepTraits<D>::Type;
    static constexpr std::string_view ID = DepTraits<D>::ID;
    static constexpr bool OPTIONAL = true;
};

template <class T>
struct InjectListOf {
    using Type = Deps<>;
};

template <class T>
requires requires {
    typename T::UsesList;
}
struct InjectListOf<T> {
    using Type = typename T::UsesList;
};

}  // namespace di_detail
}  // namespace engine
