/*
 * Registers WashingRepository and SoapOfferStock as single, non-lazy objects. The repository is
 * bound to its interface as well, while the stock names no interface of its own here.
 */
#include "game/WashingZone/WashingRepositoryInstaller.h"

#include "engine/di/DiContainer.h"
#include "game/WashingZone/SoapOfferStock.h"
#include "game/WashingZone/WashingRepository.h"

namespace game::WashingZone {

void WashingRepositoryInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInterfacesAndSelfTo<WashingRepository, IWashingRepository>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<SoapOfferStock>().AsSingle().NonLazy();
}

}  // namespace game::WashingZone
