/*
 * Registers the remote configuration service as a single instance, so that users of the interface
 * and of the concrete type share one state.
 */
#include "game/Core/Services/RemoteConfig/RemoteConfigServiceInstaller.h"

#include "engine/di/DiContainer.h"
#include "game/Core/Services/RemoteConfig/RemoteConfigService.h"

namespace game::Core::Services::RemoteConfig {

void RemoteConfigServiceInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInterfacesAndSelfTo<RemoteConfigService, IRemoteConfigService>().AsSingle();
}

}  // namespace game::Core::Services::RemoteConfig
