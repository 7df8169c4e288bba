/*
 * Hands the point to the injected spawn service on each enable; the service ignores a point it
 * already holds.
 */
#include "game/Locations/Street/Bird/PigeonSpawnPoint.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/di/ComponentInjector.h"

namespace game::Locations::Street::Bird {

void PigeonSpawnPoint::OnEnable() {
    Get<IPigeonSpawnService>()->RegisterSpawnPoint(*this);
}

}  // namespace game::Locations::Street::Bird

ENGINE_REGISTER_COMPONENT(game::Locations::Street::Bird::PigeonSpawnPoint);
