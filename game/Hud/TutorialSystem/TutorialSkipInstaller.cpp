/*
 * Registers, at project scope, an installer whose binding gives one shared TutorialSkip; NonLazy
 * has it built without waiting for a first request.
 */
#include "game/Hud/TutorialSystem/TutorialSkipInstaller.h"

#include "engine/di/DiContainer.h"
#include "engine/di/InstallerRegistry.h"
#include "game/Hud/TutorialSystem/TutorialSkip.h"

namespace game::TutorialSystem {

void TutorialSkipInstaller::InstallBindings(engine::DiContainer& container) {
    container.Bind<TutorialSkip>().AsSingle().NonLazy();
}

ENGINE_REGISTER_INSTALLER(TutorialSkipInstaller, engine::InstallScope::Project, 40);

}  // namespace game::TutorialSystem
