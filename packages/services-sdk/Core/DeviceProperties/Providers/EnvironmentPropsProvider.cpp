/*
 * Fills the environment values in one synchronous pass over the device facts and the engine's
 * screen measures. The device type is worked out by a static function of width, height and dpi
 * alone, so it can be checked without a device.
 */
#include "packages/services-sdk/Core/DeviceProperties/Providers/EnvironmentPropsProvider.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Screen.h"
#include "vendors/device/DeviceFacts.h"

namespace game::OrbexSdk::Core::DeviceProperties::Providers {

namespace {

constexpr int TABLET_LONGER_SIDE = 800;
constexpr float TABLET_MIN_DIAGONAL = 6.5f;

vendors::device::DeviceFacts& Facts() {
    vendors::device::DeviceFacts* facts = vendors::device::DeviceFacts::Current();
    if (!facts) {
        throw std::runtime_error("The device facts are not available");
    }
    return *facts;
}

}  // namespace

void EnvironmentPropsProvider::CollectProps() {
    // Fetched first, so missing facts throw before any value is changed.
    vendors::device::DeviceFacts& facts = Facts();
    _appVersion = facts.AppVersion();
    _deviceType = CollectDeviceType(engine::Screen::Width(), engine::Screen::Height(), engine::Screen::Dpi());
    _deviceVendor = facts.Manufacturer();
    _os = "android";
    _osVersion = facts.OsRelease();
}

std::string EnvironmentPropsProvider::CollectDeviceType(int width, int height, float dpi) {
    if (std::max(width, height) != TABLET_LONGER_SIDE) {
        return "phone";
    }
    // Pixels over dots per inch give inches: 800x480 at 120 dpi is about 6.67 by 4, diagonal 7.78,
    // a tablet; at 160 dpi it is 5 by 3, diagonal 5.83, a phone.
    const float w = static_cast<float>(width) / dpi;
    const float h = static_cast<float>(height) / dpi;
    const float diagonal = std::sqrt(w * w + h * h);
    return diagonal >= TABLET_MIN_DIAGONAL ? "tablet" : "phone";
}

}  // namespace game::OrbexSdk::Core::DeviceProperties::Providers
