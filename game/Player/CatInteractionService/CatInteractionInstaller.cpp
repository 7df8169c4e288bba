/*
 * Binds the cat interaction service for scene scope. A single instance matters because the service
 * keeps its running flows and its count of input blocks as members, which callers must share.
 */
#include "game/Player/CatInteractionService/CatInteractionInstaller.h"

#include "engine/di/DiContainer.h"
#include "engine/di/InstallerRegistry.h"
#include "game/Player/CatInteractionService/CatInteractionService.h"

namespace game::CatInteractionService {

void CatInteractionInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInterfacesAndSelfTo<CatInteractionService, ICatInteractionService>().AsSingle();
}

ENGINE_REGISTER_INSTALLER(CatInteractionInstaller, engine::InstallScope::Scene, 160);

}  // namespace game::CatInteractionService
