#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "game/Care/Properties/IProperty.h"

namespace game::Properties {

// The cat's needs in order. Lookups by class match the exact class only.
class PropertiesSet {
public:
    using List = std::vector<std::shared_ptr<IProperty>>;

    PropertiesSet() = default;
    explicit PropertiesSet(List list) : _list(std::move(list)) {}

    List::const_iterator begin() const noexcept { return _list.begin(); }
    List::const_iterator end() const noexcept { return _list.end(); }
    std::size_t Count() const noexcept { return _list.size(); }
    const std::shared_ptr<IProperty>& operator[](std::size_t index) const { return _list.at(index); }

    // The first need whose class is exactly T, or null.
    template <class T>
    std::shared_ptr<T> Get() const {
        return std::static_pointer_cast<T>(Get(std::type_index(typeid(T))));
    }
    std::shared_ptr<IProperty> Get(std::type_index type) const;
    std::shared_ptr<IProperty> Get(PropertyType type) const;

    PropertiesSet& Add(std::shared_ptr<IProperty> property);
    bool Remove(const std::shared_ptr<IProperty>& property);
    // Every need but the combined ones, in order: the saved view.
    List GetSerializable() const;
    // Each need's ToString followed by "\n".
    std::string ToString() const;

private:
    List _list;
};

}  // namespace game::Properties
