#pragma once

namespace game::Utils::DeviceMetrics {

class TabletDetector {
public:
    static constexpr float TABLET_ASPECT_RATIO_THRESHOLD = 1.5f;

    // The long-to-short side ratio of the screen (height / width in portrait orientations, width /
    // height otherwise) is below the threshold.
    static bool IsTablet();
};

}  // namespace game::Utils::DeviceMetrics
