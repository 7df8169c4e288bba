/*
 * Awaits GetCatAsync and passes the cat on as its camera interface, a conversion that needs the
 * full Cat type.
 */
#include "game/Player/Cat/Services/ISpawnCatService.h"

#include "game/Player/Cat/Cat.h"

namespace game::Cat {

engine::Task<CameraRelated::Services::ICameraCat*> ISpawnCatService::GetCameraCatAsync(
    engine::CancellationToken token) {
    Cat* cat = co_await GetCatAsync(token);
    co_return cat;
}

}  // namespace game::Cat
