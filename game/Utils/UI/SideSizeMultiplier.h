#pragma once

#include "engine/json/FieldVisitor.h"
#include "game/Utils/UI/Side.h"

namespace game::Utils::UI {

// The fraction of a side's safe-area inset that a SafeAreaView keeps.
struct SideSizeMultiplier {
    Side side = Side::Top;
    float multiplier = 1.0f;
    ENGINE_FIELDS(SideSizeMultiplier);
};

}  // namespace game::Utils::UI
