#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "game/Data/PropertyType.h"

namespace game::Properties {

class IPropertyIconProvider {
public:
    virtual ~IPropertyIconProvider() = default;
    // Null when the need has no entry.
    virtual std::shared_ptr<engine::Sprite> PropertySprite(PropertyType type) = 0;
    // All zero when the need has no entry.
    virtual engine::Color PropertyColor(PropertyType type) = 0;
};

}  // namespace game::Properties
