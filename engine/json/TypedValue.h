#pragma once

#include <memory>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "engine/json/FieldTraits.h"
#include "engine/json/TypeRegistry.h"

namespace engine {

// A value rebuilt from its "$type": the object and the description of its class.
class TypedValue {
public:
    TypedValue() = default;
    TypedValue(std::shared_ptr<void> value, const FieldType* type) : _value(std::move(value)), _type(type) {}

    template <class T>
    static TypedValue Of(std::shared_ptr<T> value) {
        return TypedValue(std::static_pointer_cast<void>(std::move(value)), &FieldTypeOf<T>());
    }

    // Null for a JSON null.
    const FieldType* Type() const { return _type; }
    bool IsNull() const { return _value == nullptr; }
    const std::shared_ptr<void>& Value() const { return _value; }

    // The value as a T: of class T, or of a class registered as derived from T. Null otherwise.
    template <class T>
    std::shared_ptr<T> As() const {
        if (_value == nullptr) {
            return nullptr;
        }
        const FieldType& wanted = FieldTypeOf<T>();
        if (_type == &wanted) {
            return std::static_pointer_cast<T>(_value);
        }
        if (auto upcast = TypeRegistry::FindUpcast(*_type, wanted)) {
            return std::static_pointer_cast<T>(upcast(_value));
        }
        return nullptr;
    }

private:
    std::shared_ptr<void> _value;
    const FieldType* _type = nullptr;
};

}  // namespace engine
