#pragma once

namespace game::Utils::Extensions {

class MathUtils {
public:
    // Maps `value` from [from1, to1] onto [from2, to2], unclamped; from1 and to1 must differ.
    static float Remap(float value, float from1, float to1, float from2, float to2) {
        return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
    }
};

}  // namespace game::Utils::Extensions
