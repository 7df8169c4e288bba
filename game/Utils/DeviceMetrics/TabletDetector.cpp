/*
 * Classifies the screen by its aspect ratio alone, read afresh on each call, so the answer can
 * change with size or orientation.
 */
#include "game/Utils/DeviceMetrics/TabletDetector.h"

#include "engine/core/Screen.h"

namespace game::Utils::DeviceMetrics {

bool TabletDetector::IsTablet() {
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    const engine::ScreenOrientation orientation = engine::Screen::Orientation();
    const bool portrait = orientation == engine::ScreenOrientation::Portrait ||
                          orientation == engine::ScreenOrientation::PortraitUpsideDown;
    // Converted to float beforehand, since integer division would turn 2048 / 1536 into 1 instead
    // of 1.333.
    const float ratio = portrait ? height / width : width / height;
    return ratio < TABLET_ASPECT_RATIO_THRESHOLD;
}

}  // namespace game::Utils::DeviceMetrics
