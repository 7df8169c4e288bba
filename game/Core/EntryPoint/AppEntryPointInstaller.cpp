/*
 * Binds one NonLazy entry point, because its constructor makes the signal subscriptions and
 * nothing would listen before that.
 */
#include "game/Core/EntryPoint/AppEntryPointInstaller.h"

#include "engine/di/DiContainer.h"
#include "game/Core/EntryPoint/AppEntryPoint.h"

namespace game::Core::EntryPoint {

void AppEntryPointInstaller::InstallBindings(engine::DiContainer& container) {
    container.Bind<AppEntryPoint>().AsSingle().NonLazy();
}

}  // namespace game::Core::EntryPoint
