#pragma once

#include "vendors/haptics/HapticPattern.h"

namespace vendors::haptics {

// The haptics library, simulated: a device without a vibration motor that logs what it would play.
// Process-wide, main thread only.
class Haptics {
public:
    // Plays the pattern on the default controller, unless haptics are switched off.
    static void Play(HapticPattern pattern, bool fallbackVibration = false, bool gamepadRumble = false);
    static void SetHapticsActive(bool active);
    static bool IsHapticsActive();
};

}  // namespace vendors::haptics
