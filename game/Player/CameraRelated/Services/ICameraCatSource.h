#pragma once

#include "engine/async/Task.h"
#include "engine/core/CancellationToken.h"

namespace game::CameraRelated::Services {

class ICameraCat;

// Gives the cat to the camera services once it is spawned.
class ICameraCatSource {
public:
    virtual ~ICameraCatSource() = default;
    // Completes in the first frame in which a cat exists (at once when it already does).
    virtual engine::Task<ICameraCat*> GetCameraCatAsync(engine::CancellationToken token) = 0;
};

}  // namespace game::CameraRelated::Services
