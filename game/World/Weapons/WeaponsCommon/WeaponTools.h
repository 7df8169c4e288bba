#pragma once

namespace game::Weapons {

struct WeaponTools {
    // Clamps an Euler angle (0 to 360) into [min, max], the limits taken across 0 when the angle is near it.
    static float ClampAngle(float angle, float min, float max) {
        if (angle < 90 || angle > 270) {
            if (angle > 180) {
                angle -= 360;
            }
            if (max > 180) {
                max -= 360;
            }
            if (min > 180) {
                min -= 360;
            }
        }
        const float r = angle < min ? min : (angle > max ? max : angle);
        return r < 0 ? r + 360 : r;
    }
};

}  // namespace game::Weapons
