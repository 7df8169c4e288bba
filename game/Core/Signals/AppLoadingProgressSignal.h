/*
 * Carries one start-up progress value to subscribers just as given; the constructor does not clamp
 * it.
 */
#pragma once

#include "engine/core/TypeName.h"

namespace game::Core::Signals {

// Start-up progress, 0 to 1.
struct AppLoadingProgressSignal {
    ENGINE_TYPE_NAME(AppLoadingProgressSignal)
    float progress = 0;

    explicit AppLoadingProgressSignal(float value) : progress(value) {}
};

}  // namespace game::Core::Signals
