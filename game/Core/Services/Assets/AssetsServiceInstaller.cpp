/*
 * Registers AssetsService as a single instance, so resolving the interface or the class gives the
 * same cache and user counts.
 */
#include "game/Core/Services/Assets/AssetsServiceInstaller.h"

#include "engine/di/DiContainer.h"
#include "game/Core/Services/Assets/AssetsService.h"

namespace game::Core::Services::Assets {

void AssetsServiceInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInterfacesAndSelfTo<AssetsService, IAssetsService>().AsSingle();
}

}  // namespace game::Core::Services::Assets
