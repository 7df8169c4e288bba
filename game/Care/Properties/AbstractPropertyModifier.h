/*
 * Holds the typed need and the tags that concrete modifiers share, leaving Modify and IsAlive to
 * subclasses. The need can be bound through the base interface, directly by type, or by lookup in
 * a set.
 */
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "game/Care/Properties/IProperty.h"
#include "game/Care/Properties/IPropertyModifier.h"
#include "game/Care/Properties/PropertiesSet.h"

namespace game::Properties {

// A modifier of the need class T, with its tags.
template <class T>
class AbstractPropertyModifier : public IPropertyModifier {
public:
    std::vector<std::string>& Tags() override { return _tags; }
    std::type_index PropertyType() const override { return std::type_index(typeid(T)); }
    // A need of another class casts to null, which also drops the previous binding, so users of
    // `property` must check it.
    void SetProperty(const std::shared_ptr<IProperty>& value) override {
        property = std::dynamic_pointer_cast<T>(value);
    }
    void SetProperty(std::shared_ptr<T> value) { property = std::move(value); }
    // The lookup goes by exact class T; with no such need the modifier ends up unbound.
    void SetFromPropertySet(const PropertiesSet& set) { property = set.Get<T>(); }
    const std::shared_ptr<T>& Property() const noexcept { return property; }

    void Fields(engine::FieldVisitor& v) override {
        v(ENGINE_FIELD(property));
        v(ENGINE_FIELD(_tags));
    }

protected:
    explicit AbstractPropertyModifier(std::vector<std::string> initialTags) : _tags(std::move(initialTags)) {}

    std::shared_ptr<T> property;

private:
    std::vector<std::string> _tags;
};

}  // namespace game::Properties
