/*
 * Keeps the player's switches in the preferences and passes vibration on to the service that plays
 * it. Getters read the stored flags directly, so no second copy can drift from them. Bootstrap has
 * to run once after creation, because the constructor only opens the flags and leaves the
 * vibration service as it was.
 */
#pragma once

#include <memory>
#include <string_view>

#include "engine/core/TypeName.h"
#include "engine/di/Uses.h"
#include "engine/prefs/Preferences.h"
#include "game/Core/Services/Audio/IAudioService.h"
#include "game/Core/Services/Settings/ISettingsService.h"
#include "game/Core/Services/Settings/IVibrationService.h"
#include "game/Utils/Persistent/PersistentBoolDictionary.h"

namespace game::Core::Services::Settings {

// The switches as persistent flags "SETTINGS/FLAGS/<name>" (1 on, 0 off, on when absent). The
// vibration switch is handed to the vibration service; music and sound effects are only stored.
class SettingsService final
    : public engine::Uses<IVibrationService, Audio::IAudioService, engine::Preferences>,
      public ISettingsService {
public:
    ENGINE_TYPE_NAME(SettingsService)
    static constexpr std::string_view kSettingsFlags = "SETTINGS/FLAGS";
    // These names are part of the stored keys. After a rename the old value is no longer found,
    // and a switch the player had turned off reads on again.
    static constexpr std::string_view kVibrationFlag = "VIBRATION";
    static constexpr std::string_view kMusicFlag = "MUSIC";
    static constexpr std::string_view kSFXFlag = "SFX";

    SettingsService();

    void Bootstrap() override;
    bool GetVibrationStatus() const override { return _flags.Get(kVibrationFlag, true); }
    void SetVibrationStatus(bool isEnabled) override;
    bool GetMusicStatus() const override { return _flags.Get(kMusicFlag, true); }
    void SetMusicStatus(bool isEnabled) override { _flags.Set(kMusicFlag, isEnabled); }
    bool GetSFXStatus() const override { return _flags.Get(kSFXFlag, true); }
    void SetSFXStatus(bool isEnabled) override { _flags.Set(kSFXFlag, isEnabled); }
    bool IsTruGetMicroPermission() const override { return _isTruGetMicroPermission; }
    void SetIsTruGetMicroPermission(bool value) override { _isTruGetMicroPermission = value; }

private:
    // Built from Get in the constructor, which works because the Uses base is constructed before
    // this member.
    Utils::Persistent::PersistentBoolDictionary _flags;
    bool _isTruGetMicroPermission = false;
};

}  // namespace game::Core::Services::Settings
