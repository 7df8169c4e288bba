/*
 * A need whose own part is its Satiety type; the starting value goes to IProperty, under which the
 * class is registered.
 */
#pragma once

#include "engine/json/FieldTraits.h"
#include "game/Care/Properties/IProperty.h"

namespace game::Properties {

class SatietyProperty final : public IProperty {
public:
    GAME_PROPERTY_CLASS(SatietyProperty)

    explicit SatietyProperty(float initialValue = 0) : IProperty(initialValue) {}
    PropertyType Type() const override { return PropertyType::Satiety; }
};

ENGINE_REGISTER_DERIVED(SatietyProperty, IProperty);

}  // namespace game::Properties
