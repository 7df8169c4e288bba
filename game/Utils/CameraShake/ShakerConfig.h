#pragma once

#include "engine/core/TypeName.h"
#include "engine/json/FieldVisitor.h"

namespace game::Utils::CameraShake {

// The game scene's camera-shaker values (content/configs/ShakerConfig.json), under the shaker's own
// field names; Shaker::Configure applies them.
struct ShakerConfig {
    ENGINE_TYPE_NAME(ShakerConfig)
    float _shakeDuration = 0.0f;
    float _strength = 3.0f;
    int _vibrato = 10;
    float _randomness = 90.0f;
    float _offsetRotation = 3.0f;

    ENGINE_FIELDS(ShakerConfig);
};

}  // namespace game::Utils::CameraShake
