/*
 * A need whose own part is its Washing type; the starting value goes to IProperty, under which the
 * class is registered.
 */
#pragma once

#include "engine/json/FieldTraits.h"
#include "game/Care/Properties/IProperty.h"

namespace game::Properties {

class WashingProperty final : public IProperty {
public:
    GAME_PROPERTY_CLASS(WashingProperty)

    explicit WashingProperty(float initialValue = 0) : IProperty(initialValue) {}
    PropertyType Type() const override { return PropertyType::Washing; }
};

ENGINE_REGISTER_DERIVED(WashingProperty, IProperty);

}  // namespace game::Properties
