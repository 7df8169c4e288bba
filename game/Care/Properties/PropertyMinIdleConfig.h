#pragma once

#include <vector>

#include "engine/core/TypeName.h"
#include "engine/json/FieldVisitor.h"
#include "game/Data/PropertyType.h"

namespace game::Properties {

// The level at or below which a need shows on the cat's idle (editor data).
struct PropertyMinIdleData {
    ENGINE_TYPE_NAME(PropertyMinIdleData)
    PropertyType propertyType = PropertyType::Mood;
    float value = 0;

    ENGINE_FIELDS(PropertyMinIdleData);
};

class PropertyMinIdleConfig {
    ENGINE_TYPE_NAME(PropertyMinIdleConfig)

public:
    PropertyMinIdleConfig() = default;
    explicit PropertyMinIdleConfig(std::vector<PropertyMinIdleData> data)
        : _propertyMinIdleData(std::move(data)) {}

    // The value of the first entry of `type`, or 0.
    float GetMinValue(PropertyType type) const {
        for (const PropertyMinIdleData& data : _propertyMinIdleData) {
            if (data.propertyType == type) {
                return data.value;
            }
        }
        return 0;
    }

    ENGINE_FIELDS(PropertyMinIdleConfig);

private:
    std::vector<PropertyMinIdleData> _propertyMinIdleData;
};

}  // namespace game::Properties
