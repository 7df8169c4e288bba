#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "game/Core/Services/RemoteConfig/IRemoteConfigService.h"
#include "game/Player/CameraRelated/Services/ICameraStateService.h"

namespace game::Locations::Bath::SkibidiCabin {

class LockerButton;

// The combination lock: after every step of a wheel it reads all wheels in order and compares the digits
// with the served code; the right code disables the wheels, opens the lock and tells the cabin. Without a
// served code no setting opens it.
class CabinLocker final : public engine::Component,
                          public engine::Uses<engine::Optional<CameraRelated::Services::ICameraStateService>,
                                              Core::Services::RemoteConfig::IRemoteConfigService> {
public:
    ENGINE_COMPONENT(CabinLocker)
    ENGINE_FIELDS(CabinLocker);

    engine::Event<>& OnLockOpened() { return _onLockOpened; }
    bool IsOpen() const noexcept { return _isOpen; }
    void EnableLocker();
    void DisableLocker();
    const std::vector<engine::Ref<LockerButton>>& Buttons() const noexcept { return lockerButtons; }

    void Start() override;
    void OnDestroy() override;

private:
    void HandleInputUpdate();
    void ComparePassword();

    std::vector<engine::Ref<LockerButton>> lockerButtons;
    engine::Event<> _onLockOpened;
    std::string _passSequence;
    std::string _password;
    bool _isOpen = false;
};

}  // namespace game::Locations::Bath::SkibidiCabin
