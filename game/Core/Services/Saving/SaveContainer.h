#pragma once

#include <string>
#include <utility>

#include "engine/json/FieldTraits.h"
#include "engine/json/FieldVisitor.h"
#include "game/Core/Services/Saving/ISaveContainer.h"

namespace game::Core::Services::Saving {

// One save package: the item under "Item". Stored as {"$type":"SaveContainer<...>","Item":...}, the
// class name carrying the item's type name, so that a stored package decodes without an expected type.
template <class T>
class SaveContainer final : public ISaveContainer<T> {
public:
    SaveContainer() = default;
    explicit SaveContainer(T item) : _item(std::move(item)) {}

    static std::string FieldTypeName() { return "SaveContainer<" + engine::FieldTypeOf<T>().Name() + ">"; }

    T& Item() override { return _item; }
    const T& Item() const override { return _item; }
    void SetItem(T value) override { _item = std::move(value); }

    ENGINE_FIELDS(SaveContainer);

private:
    T _item{};
};

template <class T>
void SaveContainer<T>::OwnFields(engine::FieldVisitor& v) {
    // "Item" is the key of stored saves.
    v(engine::FieldName("Item"), _item);
}

}  // namespace game::Core::Services::Saving
