/*
 * Binds a single SecurityCameraService under both its own type and its interface, so a request for
 * either reaches the same set of ids, and registers this installer at scene scope.
 */
#include "game/Locations/Market/SecurityCamera/SecurityCameraServiceInstaller.h"

#include "engine/di/DiContainer.h"
#include "engine/di/InstallerRegistry.h"
#include "game/Locations/Market/SecurityCamera/SecurityCameraService.h"

namespace game::Locations::Market::SecurityCamera {

void SecurityCameraServiceInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInterfacesAndSelfTo<SecurityCameraService, ISecurityCameraService>().AsSingle();
}

ENGINE_REGISTER_INSTALLER(SecurityCameraServiceInstaller, engine::InstallScope::Scene, 320);

}  // namespace game::Locations::Market::SecurityCamera
