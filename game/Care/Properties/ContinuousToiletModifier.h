/*
 * Ties the continuous modifier template to ToiletProperty and registers the class under
 * IPropertyModifier; it adds no behaviour of its own.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/json/FieldTraits.h"
#include "game/Care/Properties/ContinuousPropertyModifier.h"
#include "game/Care/Properties/ToiletProperty.h"

namespace game::Properties {

class ContinuousToiletModifier final : public ContinuousPropertyModifier<ToiletProperty> {
    ENGINE_TYPE_NAME(ContinuousToiletModifier)

public:
    // Delegates with rate 0 and no tags, so the level holds still until a rate is loaded through
    // Fields.
    ContinuousToiletModifier() : ContinuousToiletModifier(0, {}) {}
    ContinuousToiletModifier(float diffBySecond, std::vector<std::string> initialTags)
        : ContinuousPropertyModifier<ToiletProperty>(diffBySecond, std::move(initialTags)) {}
};

ENGINE_REGISTER_DERIVED(ContinuousToiletModifier, IPropertyModifier);

}  // namespace game::Properties
