#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "game/Care/Properties/AbstractPropertyModifier.h"
#include "game/Care/Properties/IProperty.h"
#include "game/Care/Properties/IPropertyModifier.h"
#include "game/Care/Properties/PropertyModificationData.h"

namespace game::Properties {

// The public face of the needs: lookups, modifiers and their per-frame application.
class IPropertiesService {
public:
    virtual ~IPropertiesService() = default;

    // Adds Impact / 100 * impactMultiplier to the need of each entry, in order.
    virtual void ApplyPropertiesModifications(const std::vector<PropertyModificationData>& modifications,
                                              float impactMultiplier) = 0;
    virtual std::shared_ptr<IProperty> GetPropertyByType(PropertyType type) = 0;
    virtual std::shared_ptr<engine::Sprite> GetPropertySprite(PropertyType type) = 0;
    virtual engine::Color GetPropertyColor(PropertyType type) = 0;

    // Binds `modifier` to the need of class T and appends it to the live list (no duplicate check).
    template <class T>
    void AddPropertyModifier(std::shared_ptr<AbstractPropertyModifier<T>> modifier) {
        AddPropertyModifier(std::static_pointer_cast<IPropertyModifier>(std::move(modifier)));
    }
    // Removes the first occurrence; true when it was there.
    virtual bool RemovePropertyModifier(const std::shared_ptr<IPropertyModifier>& modifier) = 0;
    // A new list, in live order, of the modifiers carrying every one of `tags` (all for no tags).
    virtual std::vector<std::shared_ptr<IPropertyModifier>> GetPropertyModifiers(
        const std::vector<std::string>& tags) = 0;

    // Now (UTC), moved on by the time the summed rates of T's modifiers take to empty (fill) the need;
    // false, with now, when they do not drain (fill) it.
    template <class T>
    bool TryGetPropertyDrainingTime(engine::DateTime& date) {
        return TryGetPropertyTime(std::type_index(typeid(T)), false, date);
    }
    template <class T>
    bool TryGetPropertyFillingTime(engine::DateTime& date) {
        return TryGetPropertyTime(std::type_index(typeid(T)), true, date);
    }

protected:
    // Binds to the need of the modifier's class and appends.
    virtual void AddPropertyModifier(std::shared_ptr<IPropertyModifier> modifier) = 0;
    virtual bool TryGetPropertyTime(std::type_index propertyClass, bool filling, engine::DateTime& date) = 0;
};

}  // namespace game::Properties
