/*
 * Copies a value by walking its field description: CopyValue switches on the kind, rebuilds
 * containers and pointees in the destination and recurses until it reaches a kind that the type's
 * own Copy handles. CopyComponent starts the same walk from a component's field list and passes
 * the map from original objects to their clones, so references can be redirected. Install hands
 * CopyComponent to the component registry. Source and destination must be of the same type,
 * because fields are paired by position, not by name.
 */
#include "engine/json/FieldCopier.h"

#include <vector>

#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/json/FieldVisitor.h"

namespace engine {
namespace {

struct Field {
    const FieldType* type;
    void* value;
};

// Notes the type and address of each visited field without touching the values, so two objects can
// then be walked side by side.
class Collect final : public FieldVisitor {
public:
    std::vector<Field> fields;
    void Visit(std::string_view, const FieldType& type, void* value) override {
        fields.push_back({&type, value});
    }
};

}  // namespace

void FieldCopier::CopyValue(const FieldType& type, const void* from, void* to, const CloneMap* map) {
    switch (type.Kind()) {
        case FieldKind::Record: {
            const auto& record = static_cast<const RecordFieldType&>(type);
            Collect source;
            Collect target;
            record.VisitFields(const_cast<void*>(from), source);
            record.VisitFields(to, target);
            for (std::size_t i = 0; i < source.fields.size() && i < target.fields.size(); ++i) {
                CopyValue(*source.fields[i].type, source.fields[i].value, target.fields[i].value, map);
            }
            return;
        }
        case FieldKind::List: {
            const auto& list = static_cast<const ListFieldType&>(type);
            list.Clear(to);
            std::size_t size = list.Size(from);
            list.Reserve(to, size);
            for (std::size_t i = 0; i < size; ++i) {
                // The address from Append is filled before the next Append, so it need not outlive
                // a later growth of the list.
                CopyValue(list.Element(), list.At(from, i), list.Append(to), map);
            }
            return;
        }
        case FieldKind::Map: {
            const auto& dictionary = static_cast<const MapFieldType&>(type);
            dictionary.Clear(to);
            // Keys travel as text: ForEach turns the key into a string and Insert parses it back,
            // so this code needs no knowledge of the key's type.
            dictionary.ForEach(from, [&](std::string key, const void* value) {
                CopyValue(dictionary.Value(), value, dictionary.Insert(to, key), map);
            });
            return;
        }
        case FieldKind::Optional: {
            const auto& optional = static_cast<const OptionalFieldType&>(type);
            if (const void* inner = optional.Get(from)) {
                CopyValue(optional.Inner(), inner, optional.Emplace(to), map);
            } else {
                optional.Reset(to);
            }
            return;
        }
        case FieldKind::Pointer: {
            const auto& pointer = static_cast<const PointerFieldType&>(type);
            const void* object = pointer.Get(from);
            if (object == nullptr) {
                pointer.Reset(to);
                return;
            }
            // The declared type may be a base. A pointer to IEffect that holds a Glow continues
            // with Glow's description and the address of the whole Glow.
            const FieldType* actual = &pointer.Pointee();
            if (actual->Kind() == FieldKind::Record) {
                auto [mostDerived, dynamicType] =
                    static_cast<const RecordFieldType*>(actual)->Dynamic(object);
                if (dynamicType != nullptr) {
                    actual = dynamicType;
                    object = mostDerived;
                }
            }
            std::shared_ptr<void> copy = actual->Create();
            // Create gives null for a class that is abstract or has no default constructor, and
            // Assign refuses a class with no registered path to the pointee type. The fields are
            // filled afterwards through `copy`, which still points at the whole object.
            if (copy != nullptr && pointer.Assign(to, copy, *actual)) {
                CopyValue(*actual, object, copy.get(), map);
            } else {
                type.Copy(from, to);  // a class that cannot be made anew is shared
            }
            return;
        }
        case FieldKind::ObjectRef: {
            const auto& ref = static_cast<const ObjectRefFieldType&>(type);
            Object* target = ref.Target(from);
            if (target == nullptr) {
                ref.Clear(to);
                return;
            }
            Object* copy = map != nullptr ? map->Find(target) : nullptr;
            // A target outside the copied tree, a missing map or a clone of an unfitting class
            // leaves the reference on the original target.
            if (copy == nullptr || !ref.Assign(to, copy)) {
                ref.Assign(to, target);
            }
            return;
        }
        default:
            type.Copy(from, to);
            return;
    }
}

void FieldCopier::CopyComponent(const Component& from, Component& to, const CloneMap& map) {
    Collect source;
    Collect target;
    const_cast<Component&>(from).Fields(source);
    to.Fields(target);
    for (std::size_t i = 0; i < source.fields.size() && i < target.fields.size(); ++i) {
        CopyValue(*source.fields[i].type, source.fields[i].value, target.fields[i].value, &map);
    }
}

void FieldCopier::Install() {
    ComponentRegistry::SetFieldCopier(&FieldCopier::CopyComponent);
}

}  // namespace engine
