/*
 * Binds one instance to both the interface and the class, so users of either share the same
 * packages.
 */
#include "game/Core/Services/Saving/SavingServiceInstaller.h"

#include "engine/di/DiContainer.h"
#include "game/Core/Services/Saving/SavingService.h"

namespace game::Core::Services::Saving {

void SavingServiceInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInterfacesAndSelfTo<SavingService, ISavingService>().AsSingle().NonLazy();
}

}  // namespace game::Core::Services::Saving
