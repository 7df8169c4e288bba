#pragma once

#include "engine/core/Component.h"
#include "engine/json/EnumNames.h"

namespace game::Locations::Market::TVStand {

enum class GeneratedVideoPattern { Noise = 0, ColorBars = 1 };
ENGINE_ENUM_NAMES(GeneratedVideoPattern, Noise, ColorBars);

// Gives the video player on its object a generated clip when it wakes (for films that are not shipped,
// such as the TV's noise), unless the player has a clip already.
class GeneratedVideoClip final : public engine::Component {
public:
    ENGINE_COMPONENT(GeneratedVideoClip)
    ENGINE_FIELDS(GeneratedVideoClip);

    void Awake() override;

private:
    GeneratedVideoPattern _pattern = GeneratedVideoPattern::Noise;
    int _width = 64;
    int _height = 36;
    int _frameCount = 8;
    float _frameRate = 12.0f;
};

}  // namespace game::Locations::Market::TVStand
