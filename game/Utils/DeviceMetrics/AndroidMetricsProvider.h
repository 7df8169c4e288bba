#pragma once

namespace game::Utils::DeviceMetrics {

// The device's display metrics, read once, the first time any of them is read: from the device facts
// when they exist, else the defaults of a common phone.
class AndroidMetricsProvider {
public:
    static float Density();
    static int DensityDPI();
    static int HeightPixels();
    static int WidthPixels();
    static float ScaledDensity();
    static float XDPI();
    static float YDPI();
};

}  // namespace game::Utils::DeviceMetrics
