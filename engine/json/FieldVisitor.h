#pragma once

#include <string_view>

#include "engine/json/FieldTraits.h"

namespace engine {

// Walks the serialized fields of a record or component, which lists them once:
//
//     void Fields(engine::FieldVisitor& v) { v("_jumpForce", _jumpForce); v("Items", Items); }
//
// Each call hands the visitor the field's name, the description of its type and its address; the
// JSON codecs, the save encoding, the template loader and the component copier are visitors.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    template <class T>
    void operator()(std::string_view name, T& value) {
        Visit(name, FieldTypeOf<T>(), &value);
    }

    virtual void Visit(std::string_view name, const FieldType& type, void* value) = 0;
};

}  // namespace engine
