#include "game/OffersSystem/OffersSystemInstaller.h"

#include "engine/di/DiContainer.h"
#include "game/OffersSystem/OfferPresentingService.h"
#include "game/OffersSystem/ShopService.h"
#include "game/OffersSystem/SubscriptionService.h"

namespace game::OffersSystem {

void OffersSystemInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInterfacesAndSelfTo<OfferPresentingService, IOfferPresentingService>().AsSingle();
    container.BindInterfacesAndSelfTo<ShopService, IShopService>().AsSingle();
    container.BindInterfacesAndSelfTo<SubscriptionService, ISubscriptionService>().AsSingle();
}

}  // namespace game::OffersSystem
