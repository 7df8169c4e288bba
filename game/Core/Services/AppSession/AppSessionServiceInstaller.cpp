/*
 * Binds a single AppSessionService, so users of the interface and of the class share one kept quit
 * time.
 */
#include "game/Core/Services/AppSession/AppSessionServiceInstaller.h"

#include "engine/di/DiContainer.h"
#include "game/Core/Services/AppSession/AppSessionService.h"

namespace game::Core::Services::AppSession {

void AppSessionServiceInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInterfacesAndSelfTo<AppSessionService, IAppSessionService>().AsSingle();
}

}  // namespace game::Core::Services::AppSession
