#pragma once

#include "engine/assets/AssetReference.h"
#include "engine/core/TypeName.h"
#include "engine/json/FieldVisitor.h"
#include "engine/math/Color.h"
#include "game/Data/PropertyType.h"

namespace game::Properties {

// The bar icon and colour of one need (editor data).
struct PropertyIconData {
    ENGINE_TYPE_NAME(PropertyIconData)
    PropertyType Type = PropertyType::Mood;
    // A picture; empty for a plain white icon.
    engine::AssetReference Sprite;
    engine::Color Color;

    ENGINE_FIELDS(PropertyIconData);
};

}  // namespace game::Properties
