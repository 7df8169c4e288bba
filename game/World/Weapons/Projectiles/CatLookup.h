#pragma once

#include "game/Player/Cat/Services/ISpawnCatService.h"

namespace game::Weapons::Projectiles {

// The cat, or null while there is none (the spawn service throws then).
Cat::Cat* TryGetCat(Cat::ISpawnCatService* spawnCatService);

}  // namespace game::Weapons::Projectiles
