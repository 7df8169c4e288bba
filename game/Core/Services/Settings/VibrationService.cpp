/*
 * Gates the haptics library behind one flag read at each call; a refused haptic is not queued.
 */
#include "game/Core/Services/Settings/VibrationService.h"

#include "vendors/haptics/Haptics.h"

namespace game::Core::Services::Settings {

void VibrationService::Vibrate(vendors::haptics::HapticPattern hapticType) {
    if (_isAvailable) {
        vendors::haptics::Haptics::Play(hapticType, false, false);
    }
}

}  // namespace game::Core::Services::Settings
