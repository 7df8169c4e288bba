/*
 * Puts the debug services and their settings in the container.
 */
#include "game/Debugger/DebuggerInstaller.h"

#include "engine/di/DiContainer.h"
#include "game/Debugger/DebugCustomAppsFlyerCampaign.h"
#include "game/Debugger/GameDebugger.h"

namespace game::Debugger {

void DebuggerInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInstance(_settings);
    // The menu finds both services through Instance(), which sees only objects already made, so
    // neither may wait for a first resolve.
    container.Bind<GameDebugger>().AsSingle().NonLazy();
    container.Bind<DebugCustomAppsFlyerCampaign>().AsSingle().NonLazy();
}

}  // namespace game::Debugger
