/*
 * Leaves the container as it is: running this installer adds no bindings.
 */
#include "game/CameraRelated/Services/CameraServicesInstaller.h"

#include "engine/di/DiContainer.h"

namespace game::CameraRelated::Services {

void CameraServicesInstaller::InstallBindings(engine::DiContainer& /*container*/) {}

}  // namespace game::CameraRelated::Services
