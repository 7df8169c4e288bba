#include "game/TutorialSystem/TutorialServiceInstaller.h"

#include "engine/di/DiContainer.h"
#include "game/TutorialSystem/TutorialService.h"

namespace game::TutorialSystem {

void TutorialServiceInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInterfacesAndSelfTo<TutorialService, ITutorialService>().AsSingle();
}

}  // namespace game::TutorialSystem
