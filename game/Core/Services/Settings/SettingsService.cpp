/*
 * Puts stored switches into effect at start-up, with vibration the one whose setter reaches
 * another service.
 */
#include "game/Core/Services/Settings/SettingsService.h"

#include <string>
#include <utility>

namespace game::Core::Services::Settings {

SettingsService::SettingsService() : _flags(*Get<engine::Preferences>(), std::string(kSettingsFlags)) {}

void SettingsService::Bootstrap() {
    // An absent flag reads on, so a first run stores 1.
    SetVibrationStatus(GetVibrationStatus());
    SetMusicStatus(GetMusicStatus());
    SetSFXStatus(GetSFXStatus());
}

void SettingsService::SetVibrationStatus(bool isEnabled) {
    Get<IVibrationService>()->SetVibrationAvailability(isEnabled);
    _flags.Set(kVibrationFlag, isEnabled);
}

}  // namespace game::Core::Services::Settings
