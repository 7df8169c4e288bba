#pragma once

namespace game::Core::Services::Settings {

// The player's switches: vibration, music and sound effects (all on until switched off).
class ISettingsService {
public:
    virtual ~ISettingsService() = default;
    // Sets every switch again from its stored value, so that vibration follows it and all are stored.
    virtual void Bootstrap() = 0;
    virtual bool GetVibrationStatus() const = 0;
    virtual void SetVibrationStatus(bool isEnabled) = 0;
    virtual bool GetMusicStatus() const = 0;
    virtual void SetMusicStatus(bool isEnabled) = 0;
    virtual bool GetSFXStatus() const = 0;
    virtual void SetSFXStatus(bool isEnabled) = 0;
    // In memory only.
    virtual bool IsTruGetMicroPermission() const = 0;
    virtual void SetIsTruGetMicroPermission(bool value) = 0;
};

}  // namespace game::Core::Services::Settings
