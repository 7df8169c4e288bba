#pragma once

#include "vendors/haptics/HapticPattern.h"

namespace game::Core::Services::Settings {

class IVibrationService {
public:
    virtual ~IVibrationService() = default;
    virtual bool IsAvailable() const = 0;
    // Plays the haptic while vibration is available; otherwise nothing.
    virtual void Vibrate(vendors::haptics::HapticPattern hapticType) = 0;
    virtual void SetVibrationAvailability(bool isAvailable) = 0;
};

}  // namespace game::Core::Services::Settings
