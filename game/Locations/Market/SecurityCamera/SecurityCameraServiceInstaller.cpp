#include "game/Locations/Market/SecurityCamera/SecurityCameraServiceInstaller.h"

#include "engine/di/DiContainer.h"
#include "game/Locations/Market/SecurityCamera/SecurityCameraService.h"

namespace game::Locations::Market::SecurityCamera {

void SecurityCameraServiceInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInterfacesAndSelfTo<SecurityCameraService, ISecurityCameraService>().AsSingle();
}

}  // namespace game::Locations::Market::SecurityCamera
