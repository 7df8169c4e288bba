/*
 * Binds TutorialSkip as a single instance, created without waiting for something to request it.
 */
#include "game/TutorialSystem/TutorialSkipInstaller.h"

#include "engine/di/DiContainer.h"
#include "game/TutorialSystem/TutorialSkip.h"

namespace game::TutorialSystem {

void TutorialSkipInstaller::InstallBindings(engine::DiContainer& container) {
    container.Bind<TutorialSkip>().AsSingle().NonLazy();
}

}  // namespace game::TutorialSystem
