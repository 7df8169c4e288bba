/*
 * Gives the mood need its own class, registered under its base so that a saved list can bring it
 * back as the same type.
 */
#pragma once

#include "engine/json/FieldTraits.h"
#include "game/Care/Properties/IProperty.h"

namespace game::Properties {

class MoodProperty final : public IProperty {
public:
    GAME_PROPERTY_CLASS(MoodProperty)

    explicit MoodProperty(float initialValue = 0) : IProperty(initialValue) {}
    PropertyType Type() const override { return PropertyType::Mood; }
};

ENGINE_REGISTER_DERIVED(MoodProperty, IProperty);

}  // namespace game::Properties
