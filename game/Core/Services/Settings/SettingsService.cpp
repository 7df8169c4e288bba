#include "game/Core/Services/Settings/SettingsService.h"

#include <string>
#include <utility>

namespace game::Core::Services::Settings {

SettingsService::SettingsService(std::shared_ptr<IVibrationService> vibrationService,
                                 std::shared_ptr<Audio::IAudioService> audioService,
                                 std::shared_ptr<engine::Preferences> preferences)
    : _vibrationService(std::move(vibrationService)),
      _audioService(std::move(audioService)),
      _preferences(std::move(preferences)),
      _flags(*_preferences, std::string(kSettingsFlags)) {}

void SettingsService::Bootstrap() {
    SetVibrationStatus(GetVibrationStatus());
    SetMusicStatus(GetMusicStatus());
    SetSFXStatus(GetSFXStatus());
}

void SettingsService::SetVibrationStatus(bool isEnabled) {
    _vibrationService->SetVibrationAvailability(isEnabled);
    _flags.Set(kVibrationFlag, isEnabled);
}

}  // namespace game::Core::Services::Settings
