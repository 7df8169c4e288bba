#pragma once

#include <memory>
#include <string_view>
#include <typeindex>
#include <typeinfo>

#include "engine/json/FieldType.h"

namespace engine {

// Every FieldType made in the program, by stable name and by C++ type, and the derived-to-base
// relations of polymorphic classes. Decoding "$type" looks names up here, so only registered types
// can ever be built from text.
class TypeRegistry {
public:
    using Upcast = std::shared_ptr<void> (*)(const std::shared_ptr<void>& derived);

    // Takes ownership; answers the registered type (the existing one for a C++ type seen before).
    static const FieldType& Add(std::unique_ptr<FieldType> type);
    // Null for an unknown name, and for a name that two different C++ types claim.
    static const FieldType* FindByName(std::string_view name);
    static const FieldType* FindByType(std::type_index type);
    static const FieldType* FindByType(const std::type_info& type);

    static void AddBase(const FieldType& derived, const FieldType& base, Upcast upcast);
    // Null when `derived` is not registered as derived from `base`.
    static Upcast FindUpcast(const FieldType& derived, const FieldType& base);
};

}  // namespace engine
