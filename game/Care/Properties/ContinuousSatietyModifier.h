/*
 * Applies the continuous modifier template to SatietyProperty and registers it by name under
 * IPropertyModifier, so a list of modifiers can hold it beside the others.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/json/FieldTraits.h"
#include "game/Care/Properties/ContinuousPropertyModifier.h"
#include "game/Care/Properties/SatietyProperty.h"

namespace game::Properties {

class ContinuousSatietyModifier final : public ContinuousPropertyModifier<SatietyProperty> {
    ENGINE_TYPE_NAME(ContinuousSatietyModifier)

public:
    // Starts with no effect: a rate of 0 adds 0 whatever time has passed.
    ContinuousSatietyModifier() : ContinuousSatietyModifier(0, {}) {}
    ContinuousSatietyModifier(float diffBySecond, std::vector<std::string> initialTags)
        : ContinuousPropertyModifier<SatietyProperty>(diffBySecond, std::move(initialTags)) {}
};

ENGINE_REGISTER_DERIVED(ContinuousSatietyModifier, IPropertyModifier);

}  // namespace game::Properties
