/*
 * A directly stored need: level, clamping and saving come from IProperty, while this class adds
 * its name, type and registration.
 */
#pragma once

#include "engine/json/FieldTraits.h"
#include "game/Care/Properties/IProperty.h"

namespace game::Properties {

class EnergyProperty final : public IProperty {
public:
    GAME_PROPERTY_CLASS(EnergyProperty)

    explicit EnergyProperty(float initialValue = 0) : IProperty(initialValue) {}
    PropertyType Type() const override { return PropertyType::Energy; }
};

ENGINE_REGISTER_DERIVED(EnergyProperty, IProperty);

}  // namespace game::Properties
