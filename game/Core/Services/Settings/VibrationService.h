#pragma once

#include "engine/core/TypeName.h"
#include "engine/di/IInitializable.h"
#include "game/Core/Services/Settings/IVibrationService.h"

namespace game::Core::Services::Settings {

// Haptics through the platform's library, while allowed (not allowed until told so).
class VibrationService final : public IVibrationService, public engine::IInitializable {
public:
    ENGINE_TYPE_NAME(VibrationService)

    bool IsAvailable() const override { return _isAvailable; }
    // On the default controller, with no plain vibration as a fallback and no gamepad rumble.
    void Vibrate(vendors::haptics::HapticPattern hapticType) override;
    void SetVibrationAvailability(bool isAvailable) override { _isAvailable = isAvailable; }

    void Initialize() override {}

private:
    bool _isAvailable = false;
};

}  // namespace game::Core::Services::Settings
