/*
 * A need whose own part is its Toilet type; the starting value goes to IProperty, under which the
 * class is registered.
 */
#pragma once

#include "engine/json/FieldTraits.h"
#include "game/Care/Properties/IProperty.h"

namespace game::Properties {

class ToiletProperty final : public IProperty {
public:
    GAME_PROPERTY_CLASS(ToiletProperty)

    explicit ToiletProperty(float initialValue = 0) : IProperty(initialValue) {}
    PropertyType Type() const override { return PropertyType::Toilet; }
};

ENGINE_REGISTER_DERIVED(ToiletProperty, IProperty);

}  // namespace game::Properties
