/*
 * Turns the spawn service's missing-reference exception into a null result, so callers can test a
 * pointer; other exceptions still pass through.
 */
#include "game/World/Weapons/Projectiles/CatLookup.h"

#include "engine/core/MissingReferenceError.h"

namespace game::Weapons::Projectiles {

Cat::Cat* TryGetCat(Cat::ISpawnCatService* spawnCatService) {
    if (!spawnCatService) {
        return nullptr;
    }
    try {
        return &spawnCatService->GetCat();
    } catch (const engine::MissingReferenceError&) {
        return nullptr;
    }
}

}  // namespace game::Weapons::Projectiles
