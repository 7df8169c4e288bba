#pragma once

#include "engine/async/Task.h"
#include "engine/core/CancellationToken.h"

namespace game::Cat {

class Cat;

// Gives the spawned cat.
class ISpawnCatService {
public:
    virtual ~ISpawnCatService() = default;

    // Throws engine::MissingReferenceError "SpawnCatService: Cat is null" before the cat exists.
    virtual Cat& GetCat() = 0;
    // Completes in the first frame in which a cat exists (at once when it already does).
    virtual engine::Task<Cat*> GetCatAsync(engine::CancellationToken token = {}) = 0;
};

}  // namespace game::Cat
