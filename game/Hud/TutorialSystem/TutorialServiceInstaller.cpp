/*
 * Registers the tutorial service and its signal at project scope, with a single service instance
 * so that its users share one record of progress.
 */
#include "game/Hud/TutorialSystem/TutorialServiceInstaller.h"

#include "engine/di/DiContainer.h"
#include "engine/di/InstallerRegistry.h"
#include "game/Hud/TutorialSystem/TutorialService.h"
#include "game/Hud/TutorialSystem/TutorialStepCompleted.h"

namespace game::TutorialSystem {

void TutorialServiceInstaller::InstallBindings(engine::DiContainer& container) {
    // The service fires this for a newly done step whether or not something listens.
    container.DeclareSignal<TutorialStepCompleted>().OptionalSubscriber();
    container.BindInterfacesAndSelfTo<TutorialService, ITutorialService>().AsSingle().NonLazy();
}

ENGINE_REGISTER_INSTALLER(TutorialServiceInstaller, engine::InstallScope::Project, 30);

}  // namespace game::TutorialSystem
