/*
 * Compares the digits on a row of wheels with a code read once from remote config. Enabling
 * subscribes to each wheel, and every change rebuilds the whole sequence and compares it. A match
 * switches the wheels off before the opening is announced.
 */
#include "game/Locations/Bath/SkibidiCabin/CabinLocker.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "game/Core/Services/RemoteConfig/RemoteKeys.h"
#include "game/Locations/Bath/SkibidiCabin/LockerButton.h"

namespace game::Locations::Bath::SkibidiCabin {

void CabinLocker::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(lockerButtons));
}

void CabinLocker::Start() {
    _password = Get<Core::Services::RemoteConfig::IRemoteConfigService>()->Get(
        Core::Services::RemoteConfig::RemoteKeys::SkibidiPassword);
    _isOpen = false;
    if (_password.empty()) {
        engine::Log::Warning("CabinLocker {0}: no code is served; the lock cannot be opened", Name());
    }
}

void CabinLocker::OnDestroy() {
    DisableLocker();
}

void CabinLocker::EnableLocker() {
    if (auto camera = Get<engine::Optional<CameraRelated::Services::ICameraStateService>>()) {
        // DisableLocker does not undo this.
        camera->SetCameraState(CameraRelated::Services::CameraState::LOCK_SCROLLING);
    }
    // Clears earlier subscriptions first, so enabling twice still leaves one handler per wheel.
    DisableLocker();
    for (const auto& button : lockerButtons) {
        if (LockerButton* wheel = button.Get()) {
            wheel->InputValueUpdate().Add(this, &CabinLocker::HandleInputUpdate);
            wheel->Enable();
        }
    }
}

void CabinLocker::DisableLocker() {
    for (const auto& button : lockerButtons) {
        if (LockerButton* wheel = button.Get()) {
            wheel->InputValueUpdate().Remove(this, &CabinLocker::HandleInputUpdate);
            wheel->Disable();
        }
    }
}

// List order is digit order: wheels at 1, 2, 3 and 4 give "1234". An empty reference adds no digit
// and shortens the result.
void CabinLocker::HandleInputUpdate() {
    _passSequence.clear();
    for (const auto& button : lockerButtons) {
        if (LockerButton* wheel = button.Get()) {
            _passSequence += std::to_string(wheel->CurrentValue());
        }
    }
    ComparePassword();
}

void CabinLocker::ComparePassword() {
    // Without the first check, a lock with no live wheels would match an empty code.
    if (_password.empty() || _passSequence != _password) {
        return;
    }
    DisableLocker();
    // Set before the event, so listeners already see an open lock.
    _isOpen = true;
    engine::Log::Info("CabinLocker {0}: the lock opened", Name());
    _onLockOpened.Raise();
}

}  // namespace game::Locations::Bath::SkibidiCabin

ENGINE_REGISTER_COMPONENT(game::Locations::Bath::SkibidiCabin::CabinLocker);
