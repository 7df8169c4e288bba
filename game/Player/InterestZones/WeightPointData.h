#pragma once

namespace game::InterestZones {

// One zone end (or the view's centre) in screen space.
struct WeightPointData {
    float xScreenPoint = 0.0f;
    float weight = 0.0f;
    // The right end of a zone.
    bool isMaxPoint = false;
};

}  // namespace game::InterestZones
