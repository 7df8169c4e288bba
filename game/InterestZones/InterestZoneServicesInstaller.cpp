#include "game/InterestZones/InterestZoneServicesInstaller.h"

#include "engine/di/DiContainer.h"

namespace game::InterestZones {

void InterestZoneServicesInstaller::InstallBindings(engine::DiContainer& /*container*/) {}

}  // namespace game::InterestZones
