#include "game/Care/WashingZone/WashingItemsServiceInstaller.h"

#include "engine/di/DiContainer.h"
#include "engine/di/InstallerRegistry.h"
#include "game/Care/WashingZone/SoapPurchaseDataProvider.h"
#include "game/Care/WashingZone/WashingItemsService.h"

namespace game::WashingZone {

void WashingItemsServiceInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInterfacesAndSelfTo<WashingItemsService, IWashingItemsService>().AsSingle().NonLazy();
    // The shelf's price panels in a location: a nested template's root installers are not run, so the
    // washing corner placed in a location finds the provider here.
    container.Bind<SoapPurchaseDataProvider>().AsSingle();
}

ENGINE_REGISTER_INSTALLER(WashingItemsServiceInstaller, engine::InstallScope::Scene, 210);

}  // namespace game::WashingZone
