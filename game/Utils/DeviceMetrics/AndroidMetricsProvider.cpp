/*
 * Every getter reads one function-local metrics object, which is filled on first use and then kept
 * for the life of the process.
 */
#include "game/Utils/DeviceMetrics/AndroidMetricsProvider.h"

#include "vendors/device/DeviceFacts.h"
#include "vendors/device/DisplayMetrics.h"

namespace game::Utils::DeviceMetrics {

namespace {

const vendors::device::DisplayMetrics& Metrics() {
    // Whichever branch runs first decides for good: if no device facts exist at the first read,
    // the defaults stay even when facts appear later. Initialization of a local static runs once,
    // even with concurrent callers.
    static const vendors::device::DisplayMetrics metrics = [] {
        if (const vendors::device::DeviceFacts* facts = vendors::device::DeviceFacts::Current()) {
            return facts->GetDisplayMetrics();
        }
        return vendors::device::DisplayMetrics{};
    }();
    return metrics;
}

}  // namespace

float AndroidMetricsProvider::Density() {
    return Metrics().density;
}
int AndroidMetricsProvider::DensityDPI() {
    return Metrics().densityDpi;
}
int AndroidMetricsProvider::HeightPixels() {
    return Metrics().heightPixels;
}
int AndroidMetricsProvider::WidthPixels() {
    return Metrics().widthPixels;
}
float AndroidMetricsProvider::ScaledDensity() {
    return Metrics().scaledDensity;
}
float AndroidMetricsProvider::XDPI() {
    return Metrics().xdpi;
}
float AndroidMetricsProvider::YDPI() {
    return Metrics().ydpi;
}

}  // namespace game::Utils::DeviceMetrics
