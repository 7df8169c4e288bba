#pragma once

#include <string>
#include <typeinfo>

#include "engine/core/TypeName.h"

namespace engine::di_detail {

std::string DemangledName(const std::type_info& info);

// Name of a type for messages: its declared stable name (TypeName.h), else the compiler's.
template <class T>
std::string NameOf() {
    if constexpr (HasTypeName<T>) {
        return std::string(TypeName<T>());
    } else {
        return DemangledName(typeid(T));
    }
}

// Identity of a type inside the container: one record per type, compared and hashed by address, which is
// cheaper than std::type_index (whose hash reads the mangled name).
struct TypeRecord {
    std::string (*name)();
};

using TypeTag = const TypeRecord*;

template <class T>
inline TypeRecord typeRecord{&NameOf<T>};

template <class T>
constexpr TypeTag TagOf() {
    return &typeRecord<T>;
}

inline std::string NameOf(TypeTag tag) {
    return tag ? tag->name() : std::string("?");
}

}  // namespace engine::di_detail
