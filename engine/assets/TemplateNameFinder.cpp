/*
 * Walks a value by its field descriptions and records each TemplateName with the path leading to
 * it. Visit joins a field's name to the current prefix and calls Walk, which recurses directly for
 * containers and comes back through Visit for the fields of a record. Results accumulate across
 * visits, so a separate list needs a fresh finder.
 */
#include "engine/assets/TemplateNameFinder.h"

#include <typeindex>
#include <utility>

namespace engine {

void TemplateNameFinder::Visit(std::string_view name, const FieldType& type, void* value) {
    std::string path = _prefix;
    // The dot goes only between two non-empty parts: "_tables[1]" and "_first" give
    // "_tables[1]._first", while "" and "_prize" give "_prize".
    if (!path.empty() && !name.empty()) {
        path += '.';
    }
    path += name;
    Walk(path, type, value);
}

void TemplateNameFinder::Walk(const std::string& path, const FieldType& type, void* value) {
    switch (type.Kind()) {
        case FieldKind::Record: {
            // VisitFields re-enters Visit, which reads _prefix; the outer prefix must return
            // afterwards or the sibling fields that follow would get this record's path.
            std::string outer = std::exchange(_prefix, path);
            static_cast<const RecordFieldType&>(type).VisitFields(value, *this);
            _prefix = std::move(outer);
            return;
        }
        case FieldKind::List: {
            const auto& list = static_cast<const ListFieldType&>(type);
            for (std::size_t i = 0, size = list.Size(value); i < size; ++i) {
                Walk(path + "[" + std::to_string(i) + "]", list.Element(),
                     const_cast<void*>(list.At(value, i)));
            }
            return;
        }
        case FieldKind::Map: {
            const auto& map = static_cast<const MapFieldType&>(type);
            map.ForEach(value, [&](const std::string& key, const void* item) {
                Walk(path + "[\"" + key + "\"]", map.Value(), const_cast<void*>(item));
            });
            return;
        }
        case FieldKind::Optional: {
            const auto& optional = static_cast<const OptionalFieldType&>(type);
            if (const void* inner = optional.Get(value)) {
                Walk(path, optional.Inner(), const_cast<void*>(inner));
            }
            return;
        }
        case FieldKind::Pointer: {
            const auto& pointer = static_cast<const PointerFieldType&>(type);
            const void* object = pointer.Get(value);
            const FieldType* actual = &pointer.Pointee();
            if (object != nullptr && actual->Kind() == FieldKind::Record) {
                // Type and address change together: the dynamic type's fields must be read from
                // the most derived object, not from the base pointer.
                auto [mostDerived, dynamicType] =
                    static_cast<const RecordFieldType*>(actual)->Dynamic(object);
                if (dynamicType != nullptr) {
                    actual = dynamicType;
                    object = mostDerived;
                }
            }
            if (object != nullptr) {
                Walk(path, *actual, const_cast<void*>(object));
            }
            return;
        }
        default:
            // Other field types land here too, so the C++ type is compared before the cast.
            if (type.Type() == std::type_index(typeid(TemplateName))) {
                _found.push_back({path, *static_cast<const TemplateName*>(value)});
            }
            return;
    }
}

}  // namespace engine
