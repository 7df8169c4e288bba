/*
 * Holds the one camera state the services share, starting at DEFAULT: SetCameraState replaces it
 * without checking the transition, and readers get a read-only view of the same property, so a
 * change reaches them without a copy.
 */
#pragma once

#include "engine/core/TypeName.h"
#include "engine/rx/ReactiveProperty.h"
#include "game/Player/CameraRelated/Services/ICameraStateService.h"

namespace game::CameraRelated::Services {

class CameraStateService final : public ICameraStateService {
    ENGINE_TYPE_NAME(CameraStateService)

public:
    const engine::IReadOnlyReactiveProperty<CameraState>& CurrentCameraState() const override {
        return _currentCameraState.AsReadOnly();
    }
    void SetCameraState(CameraState state) override { _currentCameraState.SetValue(state); }

private:
    engine::ReactiveProperty<CameraState> _currentCameraState{CameraState::DEFAULT};
};

}  // namespace game::CameraRelated::Services
