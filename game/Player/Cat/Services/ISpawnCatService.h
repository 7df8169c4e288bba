#pragma once

#include "engine/async/Task.h"
#include "engine/core/CancellationToken.h"
#include "game/Player/CameraRelated/Services/ICameraCatSource.h"

namespace game::Cat {

class Cat;

// Gives the spawned cat (to the camera services too).
class ISpawnCatService : public CameraRelated::Services::ICameraCatSource {
public:
    // Throws engine::MissingReferenceError "SpawnCatService: Cat is null" before the cat exists.
    virtual Cat& GetCat() = 0;
    // Completes in the first frame in which a cat exists (at once when it already does).
    virtual engine::Task<Cat*> GetCatAsync(engine::CancellationToken token = {}) = 0;
    // GetCatAsync as the camera services see it.
    engine::Task<CameraRelated::Services::ICameraCat*> GetCameraCatAsync(
        engine::CancellationToken token) final;
};

}  // namespace game::Cat
