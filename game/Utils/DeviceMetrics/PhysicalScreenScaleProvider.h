/*
 * Forwards the cached scaled density as the physical scale factor, so it stays constant once
 * metrics have been read.
 */
#pragma once

#include "game/Utils/DeviceMetrics/AndroidMetricsProvider.h"

namespace game::Utils::DeviceMetrics {

class PhysicalScreenScaleProvider {
public:
    // The display's scaled density.
    static float GetPhysicalScreenScaleFactor() { return AndroidMetricsProvider::ScaledDensity(); }
};

}  // namespace game::Utils::DeviceMetrics
