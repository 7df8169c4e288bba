/*
 * Binds the continuous modifier template to MoodProperty and registers the result as an
 * IPropertyModifier; the rate and time handling are inherited.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/json/FieldTraits.h"
#include "game/Care/Properties/ContinuousPropertyModifier.h"
#include "game/Care/Properties/MoodProperty.h"

namespace game::Properties {

class ContinuousMoodModifier final : public ContinuousPropertyModifier<MoodProperty> {
    ENGINE_TYPE_NAME(ContinuousMoodModifier)

public:
    // Rate 0 and no tags, both replaceable through Fields.
    ContinuousMoodModifier() : ContinuousMoodModifier(0, {}) {}
    ContinuousMoodModifier(float diffBySecond, std::vector<std::string> initialTags)
        : ContinuousPropertyModifier<MoodProperty>(diffBySecond, std::move(initialTags)) {}
};

ENGINE_REGISTER_DERIVED(ContinuousMoodModifier, IPropertyModifier);

}  // namespace game::Properties
