/*
 * Covers the tablet decision for several screen sizes and orientations, and the caching of display
 * metrics. Both tests work on process-wide state: the screen settings are changed and set again at
 * the end, while the metrics stay fixed after their first read.
 */
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "game/Utils/DeviceMetrics/AndroidMetricsProvider.h"
#include "game/Utils/DeviceMetrics/PhysicalScreenScaleProvider.h"
#include "game/Utils/DeviceMetrics/TabletDetector.h"
#include "game/Utils/Testing/TempDir.h"
#include "vendors/device/DeviceFacts.h"

namespace game::Utils::DeviceMetrics {
namespace {

TEST(TabletDetectorTest, TheLongToShortRatioBelowOneAndAHalfIsATablet) {
    struct Case {
        int width, height;
        engine::ScreenOrientation orientation;
        bool tablet;
    };
    using O = engine::ScreenOrientation;
    // The threshold is strict, so exactly 1.5 is no tablet. The last case divides 1080 by 1920,
    // giving 0.5625, because the orientation and not the larger side picks the numerator.
    const Case cases[] = {
        {1536, 2048, O::Portrait, true},             // 1.333
        {1080, 1920, O::Portrait, false},            // 1.778
        {2048, 1536, O::LandscapeLeft, true},        // 1.333
        {1000, 1500, O::PortraitUpsideDown, false},  // exactly 1.5
        {1500, 1000, O::LandscapeRight, false},
        {1080, 1920, O::LandscapeLeft, true},  // width / height in landscape, whatever the sizes
    };
    for (const Case& c : cases) {
        engine::Screen::SetSize(c.width, c.height);
        engine::Screen::SetOrientation(c.orientation);
        EXPECT_EQ(TabletDetector::IsTablet(), c.tablet) << c.width << "x" << c.height;
    }
    // The screen is global, so it is left in portrait at 1080 x 1920 for whatever runs next.
    engine::Screen::SetSize(1080, 1920);
    engine::Screen::SetOrientation(O::Portrait);
}

TEST(AndroidMetricsProviderTest, TheDeviceMetricsAreReadOnce) {
    Testing::TempDir dir;
    vendors::device::DeviceSimulationSettings settings;
    settings.Display.density = 3.0f;
    settings.Display.densityDpi = 480;
    settings.Display.widthPixels = 1440;
    settings.Display.heightPixels = 3120;
    settings.Display.scaledDensity = 3.3f;
    settings.Display.xdpi = 515.1f;
    settings.Display.ydpi = 516.2f;
    {
        vendors::device::DeviceFacts facts(settings, dir.Path().string());
        // This has to be the first metrics read in the process; an earlier one would have cached
        // other values.
        EXPECT_EQ(AndroidMetricsProvider::Density(), 3.0f);
        EXPECT_EQ(AndroidMetricsProvider::DensityDPI(), 480);
    }
    // The device facts are gone; the values stay.
    EXPECT_EQ(AndroidMetricsProvider::WidthPixels(), 1440);
    EXPECT_EQ(AndroidMetricsProvider::HeightPixels(), 3120);
    EXPECT_EQ(AndroidMetricsProvider::XDPI(), 515.1f);
    EXPECT_EQ(AndroidMetricsProvider::YDPI(), 516.2f);
    // The scaled density was never read while the facts existed, which shows that the first read
    // stored the whole set.
    EXPECT_EQ(PhysicalScreenScaleProvider::GetPhysicalScreenScaleFactor(), 3.3f);
}

}  // namespace
}  // namespace game::Utils::DeviceMetrics
