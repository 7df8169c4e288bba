/*
 * Registers the purchase service as a single instance, reachable as InAppService and as
 * IInAppService, together with the two signals through which other code hears of a received
 * purchase and of the first one.
 */
#include "game/Core/Services/InApp/InAppServiceInstaller.h"

#include "engine/di/DiContainer.h"
#include "game/Core/Services/InApp/FirstPurchaseSignal.h"
#include "game/Core/Services/InApp/InAppService.h"
#include "game/Core/Services/InApp/PurchaseReceiveSignal.h"

namespace game::Core::Services::InApp {

void InAppServiceInstaller::InstallBindings(engine::DiContainer& container) {
    container.DeclareSignal<PurchaseReceiveSignal>().OptionalSubscriber();
    container.DeclareSignal<FirstPurchaseSignal>().OptionalSubscriber();
    container.BindInterfacesAndSelfTo<InAppService, IInAppService>().AsSingle();
}

}  // namespace game::Core::Services::InApp
