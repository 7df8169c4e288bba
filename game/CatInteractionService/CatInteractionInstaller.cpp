/*
 * Binds CatInteractionService to itself and to ICatInteractionService as one shared instance,
 * without asking for it to be created up front.
 */
#include "game/CatInteractionService/CatInteractionInstaller.h"

#include "engine/di/DiContainer.h"
#include "game/CatInteractionService/CatInteractionService.h"

namespace game::CatInteractionService {

void CatInteractionInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInterfacesAndSelfTo<CatInteractionService, ICatInteractionService>().AsSingle();
}

}  // namespace game::CatInteractionService
