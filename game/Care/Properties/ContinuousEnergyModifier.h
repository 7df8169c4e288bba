/*
 * Fixes the continuous modifier to EnergyProperty and registers it under IPropertyModifier by its
 * own name; the timing all comes from the base template.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/json/FieldTraits.h"
#include "game/Care/Properties/ContinuousPropertyModifier.h"
#include "game/Care/Properties/EnergyProperty.h"

namespace game::Properties {

class ContinuousEnergyModifier final : public ContinuousPropertyModifier<EnergyProperty> {
    ENGINE_TYPE_NAME(ContinuousEnergyModifier)

public:
    // With rate 0 it changes nothing until Fields loads a rate.
    ContinuousEnergyModifier() : ContinuousEnergyModifier(0, {}) {}
    ContinuousEnergyModifier(float diffBySecond, std::vector<std::string> initialTags)
        : ContinuousPropertyModifier<EnergyProperty>(diffBySecond, std::move(initialTags)) {}
};

ENGINE_REGISTER_DERIVED(ContinuousEnergyModifier, IPropertyModifier);

}  // namespace game::Properties
