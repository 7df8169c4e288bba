#pragma once

#include "engine/core/TypeName.h"
#include "engine/json/FieldVisitor.h"

namespace game::WashingZone {

// How bubbles grow: content/configs/BubbleConfig.json.
struct BubbleConfig {
    ENGINE_TYPE_NAME(BubbleConfig)
    // Seconds a bubble takes to grow.
    float ShowAnimationDuration = 0.3f;
    // The range of a bubble's uniform scale.
    float MinSize = 0.1f;
    float MaxSize = 0.2f;
    ENGINE_FIELDS(BubbleConfig);
};

}  // namespace game::WashingZone
