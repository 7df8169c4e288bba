#pragma once

#include "engine/rx/IReadOnlyReactiveProperty.h"
#include "game/Player/CameraRelated/Services/CameraState.h"

namespace game::CameraRelated::Services {

// The one shared camera state, DEFAULT when made. Needs no scene object.
class ICameraStateService {
public:
    virtual ~ICameraStateService() = default;

    // A subscriber gets the current state at once, then each change.
    virtual const engine::IReadOnlyReactiveProperty<CameraState>& CurrentCameraState() const = 0;
    virtual void SetCameraState(CameraState state) = 0;
};

}  // namespace game::CameraRelated::Services
