/*
 * Combines two needs into one computed level that follows either of them: toilet 0.2 and washing
 * 0.6 give 0.4. It shares ownership of both parts, keeping them alive.
 */
#pragma once

#include <memory>

#include "game/Care/Properties/CombinedProperty.h"
#include "game/Care/Properties/ToiletProperty.h"
#include "game/Care/Properties/WashingProperty.h"

namespace game::Properties {

// The mean of toilet and washing.
class HygieneProperty final : public CombinedProperty {
public:
    GAME_PROPERTY_CLASS(HygieneProperty)

    HygieneProperty(std::shared_ptr<ToiletProperty> toilet, std::shared_ptr<WashingProperty> washing)
        : CombinedProperty({std::move(toilet), std::move(washing)}) {}
    PropertyType Type() const override { return PropertyType::Hygiene; }
};

}  // namespace game::Properties
