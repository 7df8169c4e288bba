/*
 * Checks the switches against real preferences in a temporary directory and a real vibration
 * service, with only audio replaced. Services made one after another share that store and that
 * vibration service, so a second one stands for a restart of the game. The last test drives the
 * vibration service alone and reads the log to see whether a haptic was played.
 */
#include "game/Core/Services/Settings/SettingsService.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/LogCapture.h"
#include "game/Core/Services/Settings/VibrationService.h"
#include "game/Utils/Testing/TempDir.h"
#include "vendors/haptics/Haptics.h"

namespace game::Core::Services::Settings {
namespace {

class NoAudio final : public Audio::IAudioService {
public:
    void PlaySound(const std::string&, float, bool, float, std::function<void()>) override {}
    void StopSound(const std::string&, std::function<void()>) override {}
    void SmoothStopSound(const std::string&, float, std::function<void()>) override {}
};

class SettingsServiceTest : public ::testing::Test {
protected:
    std::shared_ptr<SettingsService> MakeService() {
        return engine::MakeWith<SettingsService>(vibration, std::make_shared<NoAudio>(), prefs);
    }

    // Declared before the preferences that use its path, so it is destroyed after them.
    Utils::Testing::TempDir dir;
    std::shared_ptr<engine::Preferences> prefs = std::make_shared<engine::Preferences>(dir.Path());
    std::shared_ptr<VibrationService> vibration = std::make_shared<VibrationService>();
};

TEST_F(SettingsServiceTest, AFreshStoreReadsOnAndBootstrapStoresEveryFlag) {
    auto settings = MakeService();
    EXPECT_TRUE(settings->GetVibrationStatus());
    EXPECT_TRUE(settings->GetMusicStatus());
    EXPECT_TRUE(settings->GetSFXStatus());
    // Reading returned the default without writing it, and the vibration service has not been told
    // yet.
    EXPECT_FALSE(prefs->HasKey("SETTINGS/FLAGS/VIBRATION"));
    EXPECT_FALSE(vibration->IsAvailable());

    settings->Bootstrap();
    // The default of -1 tells an absent key from a stored 0.
    EXPECT_EQ(prefs->GetInt("SETTINGS/FLAGS/VIBRATION", -1), 1);
    EXPECT_EQ(prefs->GetInt("SETTINGS/FLAGS/MUSIC", -1), 1);
    EXPECT_EQ(prefs->GetInt("SETTINGS/FLAGS/SFX", -1), 1);
    // The names stand in the order in which Bootstrap calls the setters.
    EXPECT_EQ(prefs->GetString("SETTINGS/FLAGS/__dic_keys__"), ",VIBRATION,MUSIC,SFX");
    EXPECT_TRUE(vibration->IsAvailable());
}

TEST_F(SettingsServiceTest, SwitchesAreStoredAndVibrationFollowsItsSwitch) {
    {
        auto settings = MakeService();
        settings->SetVibrationStatus(false);
        EXPECT_FALSE(vibration->IsAvailable());
        settings->SetMusicStatus(false);
        settings->SetSFXStatus(true);
        settings->SetIsTruGetMicroPermission(true);
        EXPECT_TRUE(settings->IsTruGetMicroPermission());
    }
    // Set against the stored 0 on purpose, so that the final false can only come from Bootstrap.
    vibration->SetVibrationAvailability(true);
    auto again = MakeService();
    EXPECT_FALSE(again->GetVibrationStatus());
    EXPECT_FALSE(again->GetMusicStatus());
    EXPECT_TRUE(again->GetSFXStatus());
    EXPECT_FALSE(again->IsTruGetMicroPermission()) << "not stored";
    again->Bootstrap();
    EXPECT_FALSE(vibration->IsAvailable());
}

TEST(VibrationServiceTest, PlaysOnlyWhileAvailable) {
    // With the library active, silence on the first call must come from the service's own flag.
    vendors::haptics::Haptics::SetHapticsActive(true);
    engine::LogCapture log;
    VibrationService vibration;
    vibration.Vibrate(vendors::haptics::HapticPattern::Success);
    EXPECT_FALSE(log.Contains("Success")) << "not available at creation";
    vibration.SetVibrationAvailability(true);
    vibration.Vibrate(vendors::haptics::HapticPattern::HeavyImpact);
    EXPECT_TRUE(log.Contains("play HeavyImpact (fallback vibration False, gamepad rumble False)"));
}

}  // namespace
}  // namespace game::Core::Services::Settings
