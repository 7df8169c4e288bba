#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <typeindex>
#include <typeinfo>

#include "engine/core/TypeName.h"

namespace engine {

// A class used as a run-time key: its std::type_index plus its declared stable name.
struct TypeKey {
    std::type_index index = typeid(void);
    std::string_view name;

    template <class T>
    static TypeKey Of() noexcept {
        return TypeKey{std::type_index(typeid(T)), TypeName<T>()};
    }
    friend bool operator==(const TypeKey& a, const TypeKey& b) noexcept { return a.index == b.index; }
};

}  // namespace engine

template <>
struct std::hash<engine::TypeKey> {
    std::size_t operator()(const engine::TypeKey& k) const noexcept { return k.index.hash_code(); }
};
