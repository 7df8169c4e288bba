/*
 * Holds the process-wide tables through which types are found by name, by C++ type and by base
 * class, all in one Registry. Add takes ownership of a description and fills the tables; the
 * lookups answer null for what was not entered. Base relations are keyed by the addresses of two
 * descriptions, so callers must pass the objects that Add returned, not copies. Descriptions are
 * not removed, so pointers to them last as long as the registry.
 */
#include "engine/json/TypeRegistry.h"

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/json/FieldCopier.h"

namespace engine {
namespace {

// The standard library has no hash for pairs. The factor makes the order count, since (derived,
// base) and (base, derived) are different keys.
struct PairHash {
    std::size_t operator()(const std::pair<const FieldType*, const FieldType*>& key) const {
        return std::hash<const void*>()(key.first) * 31u + std::hash<const void*>()(key.second);
    }
};

struct Registry {
    // Growing this vector moves only the owning pointers, so the raw pointers in the maps stay
    // valid.
    std::vector<std::unique_ptr<FieldType>> owned;
    std::unordered_map<std::type_index, const FieldType*> byType;
    std::map<std::string, const FieldType*, std::less<>> byName;  // null marks a name claimed twice
    std::unordered_map<const std::type_info*, const FieldType*> byTypeInfo;  // a cache in front of byType
    std::unordered_map<std::pair<const FieldType*, const FieldType*>, TypeRegistry::Upcast, PairHash> bases;
};

Registry& Instance() {
    // Created on the first call, so registrations run by static initializers in other files find
    // it ready whatever their order.
    static Registry registry;
    return registry;
}

// Every program with serialized fields links this file, so Instantiate copies fields from the start.
[[maybe_unused]] const bool COPIER_INSTALLED = [] {
    FieldCopier::Install();
    return true;
}();

}  // namespace

const FieldType& TypeRegistry::Add(std::unique_ptr<FieldType> type) {
    Registry& registry = Instance();
    if (auto it = registry.byType.find(type->Type()); it != registry.byType.end()) {
        return *it->second;
    }
    // Taken before the move below, which leaves `type` null.
    const FieldType* added = type.get();
    registry.owned.push_back(std::move(type));
    registry.byType.emplace(added->Type(), added);
    // Only the kinds that carry "$type" are found by name.
    FieldKind kind = added->Kind();
    if (added->IsStable() &&
        (kind == FieldKind::Record || kind == FieldKind::List || kind == FieldKind::Map)) {
        auto [it, inserted] = registry.byName.emplace(added->Name(), added);
        if (!inserted && it->second != added) {
            // The entry stays as null instead of being erased, so a third type claiming the name
            // cannot take it over.
            it->second = nullptr;
        }
    }
    return *added;
}

const FieldType* TypeRegistry::FindByName(std::string_view name) {
    Registry& registry = Instance();
    auto it = registry.byName.find(name);
    return it == registry.byName.end() ? nullptr : it->second;
}

const FieldType* TypeRegistry::FindByType(std::type_index type) {
    Registry& registry = Instance();
    auto it = registry.byType.find(type);
    return it == registry.byType.end() ? nullptr : it->second;
}

const FieldType* TypeRegistry::FindByType(const std::type_info& type) {
    Registry& registry = Instance();
    if (auto it = registry.byTypeInfo.find(&type); it != registry.byTypeInfo.end()) {
        return it->second;
    }
    const FieldType* found = FindByType(std::type_index(type));
    // A miss is not cached, so a type added later is still found.
    if (found != nullptr) {
        registry.byTypeInfo.emplace(&type, found);
    }
    return found;
}

void TypeRegistry::AddBase(const FieldType& derived, const FieldType& base, Upcast upcast) {
    Instance().bases[{&derived, &base}] = upcast;
}

TypeRegistry::Upcast TypeRegistry::FindUpcast(const FieldType& derived, const FieldType& base) {
    Registry& registry = Instance();
    // Only the exact pair is looked up; a relation through a middle class must be added on its
    // own.
    auto it = registry.bases.find({&derived, &base});
    return it == registry.bases.end() ? nullptr : it->second;
}

}  // namespace engine
