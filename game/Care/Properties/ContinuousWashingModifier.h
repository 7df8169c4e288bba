/*
 * Makes the continuous modifier template work on WashingProperty and registers it under
 * IPropertyModifier; binding, timing and saved fields are inherited.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/json/FieldTraits.h"
#include "game/Care/Properties/ContinuousPropertyModifier.h"
#include "game/Care/Properties/WashingProperty.h"

namespace game::Properties {

class ContinuousWashingModifier final : public ContinuousPropertyModifier<WashingProperty> {
    ENGINE_TYPE_NAME(ContinuousWashingModifier)

public:
    // The zero rate leaves the need as it is until Fields supplies another one.
    ContinuousWashingModifier() : ContinuousWashingModifier(0, {}) {}
    ContinuousWashingModifier(float diffBySecond, std::vector<std::string> initialTags)
        : ContinuousPropertyModifier<WashingProperty>(diffBySecond, std::move(initialTags)) {}
};

ENGINE_REGISTER_DERIVED(ContinuousWashingModifier, IPropertyModifier);

}  // namespace game::Properties
