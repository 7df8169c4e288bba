/*
 * Registers the soap stock and SoapOfferStock at scene scope, each as a single instance that is
 * reachable by its interfaces and its own type and is made without waiting for a request.
 */
#include "game/Care/WashingZone/WashingRepositoryInstaller.h"

#include "engine/di/DiContainer.h"
#include "engine/di/InstallerRegistry.h"
#include "game/Care/WashingZone/SoapOfferStock.h"
#include "game/Care/WashingZone/WashingRepository.h"

namespace game::WashingZone {

void WashingRepositoryInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInterfacesAndSelfTo<WashingRepository, IWashingRepository>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<SoapOfferStock>().AsSingle().NonLazy();
}

ENGINE_REGISTER_INSTALLER(WashingRepositoryInstaller, engine::InstallScope::Scene, 200);

}  // namespace game::WashingZone
