#pragma once

#include "engine/core/Ref.h"
#include "game/Locations/Bath/Props/BananaProps.h"

namespace game::Locations::Bath::Props {

class UrineProps;
class WetFloorSignProps;

// The wet floor of a dirt prop: the walking cat slips on it (it does not hop); the dirt's pieces vanish
// and the cat loses washing (urine) or mood (a wet-floor sign, whose sign shrinks away).
class WetFloorProps final : public BananaProps {
public:
    ENGINE_COMPONENT(WetFloorProps)
    ENGINE_FIELDS(WetFloorProps);

    static constexpr const char* IGNORE_RAYCAST_NAME = "Ignore Raycast";
    static constexpr float WASHING_PROPERTY_DIFF = 0.2f;
    static constexpr float MOOD_PROPERTY_DIFF = 0.1f;

    void Init() override;

protected:
    engine::Task<> Interact() override;

private:
    engine::Ref<UrineProps> _urineProps;
    engine::Ref<WetFloorSignProps> _wetFloorSignProps;
};

}  // namespace game::Locations::Bath::Props
