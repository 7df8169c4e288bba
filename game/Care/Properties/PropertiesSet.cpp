/*
 * Keeps needs in one ordered list of shared pointers and answers lookups by scanning it from the
 * front, so the earliest added match wins. Adding appends and removing closes the gap, which keeps
 * insertion order for iteration, the saved view and the text.
 */
#include "game/Care/Properties/PropertiesSet.h"

#include <algorithm>

#include "game/Care/Properties/CombinedProperty.h"

namespace game::Properties {

std::shared_ptr<IProperty> PropertiesSet::Get(std::type_index type) const {
    for (const std::shared_ptr<IProperty>& property : _list) {
        if (!property) {
            continue;
        }
        // typeid on a reference gives the object's dynamic class, so a need derived from the
        // requested class does not match. The static cast in the header's template Get relies on
        // this exactness.
        const IProperty& held = *property;
        if (std::type_index(typeid(held)) == type) {
            return property;
        }
    }
    return nullptr;
}

std::shared_ptr<IProperty> PropertiesSet::Get(PropertyType type) const {
    for (const std::shared_ptr<IProperty>& property : _list) {
        if (property && property->Type() == type) {
            return property;
        }
    }
    return nullptr;
}

PropertiesSet& PropertiesSet::Add(std::shared_ptr<IProperty> property) {
    _list.push_back(std::move(property));
    return *this;
}

bool PropertiesSet::Remove(const std::shared_ptr<IProperty>& property) {
    // Compares pointers, not contents or types; a need added twice loses only its first entry.
    const auto found = std::find(_list.begin(), _list.end(), property);
    if (found == _list.end()) {
        return false;
    }
    _list.erase(found);
    return true;
}

PropertiesSet::List PropertiesSet::GetSerializable() const {
    List serializable;
    for (const std::shared_ptr<IProperty>& property : _list) {
        if (!dynamic_cast<const CombinedProperty*>(property.get())) {
            serializable.push_back(property);
        }
    }
    return serializable;
}

std::string PropertiesSet::ToString() const {
    std::string text;
    for (const std::shared_ptr<IProperty>& property : _list) {
        text += property->ToString();
        text += "\n";
    }
    return text;
}

}  // namespace game::Properties
