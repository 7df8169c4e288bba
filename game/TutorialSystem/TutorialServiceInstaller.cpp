/*
 * Declares the step-completed signal and binds the tutorial service.
 */
#include "game/TutorialSystem/TutorialServiceInstaller.h"

#include "engine/di/DiContainer.h"
#include "game/TutorialSystem/TutorialService.h"
#include "game/TutorialSystem/TutorialStepCompleted.h"

namespace game::TutorialSystem {

void TutorialServiceInstaller::InstallBindings(engine::DiContainer& container) {
    // Subscribing is optional, so the signal can be declared without a listener.
    container.DeclareSignal<TutorialStepCompleted>().OptionalSubscriber();
    // One shared instance answers for both types and is created without waiting for a first
    // request.
    container.BindInterfacesAndSelfTo<TutorialService, ITutorialService>().AsSingle().NonLazy();
}

}  // namespace game::TutorialSystem
