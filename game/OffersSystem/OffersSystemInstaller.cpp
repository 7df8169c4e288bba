#include "game/OffersSystem/OffersSystemInstaller.h"

#include "engine/di/DiContainer.h"
#include "game/OffersSystem/Features/FeatureAppliersFactory.h"
#include "game/OffersSystem/Features/OfferItemsGranter.h"
#include "game/OffersSystem/OfferPresentingService.h"
#include "game/OffersSystem/OffersService.h"
#include "game/OffersSystem/Shop/ShopSettingsLoader.h"
#include "game/OffersSystem/ShopService.h"
#include "game/OffersSystem/SubscriptionService.h"

namespace game::OffersSystem {

void OffersSystemInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInterfacesAndSelfTo<OfferPresentingService, IOfferPresentingService>().AsSingle();
    // The game scene's item stocks register here while the scene runs.
    container.BindInterfacesAndSelfTo<Features::OfferItemsGranter, Features::IOfferItemsGranter>().AsSingle();
    container.Bind<Features::FeatureAppliersFactory>().AsSingle();
    // Made with the container: it reads the catalogue on AppBootstrappedSignal.
    container.BindInterfacesAndSelfTo<OffersService, IOffersService>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<SubscriptionService, ISubscriptionService>().AsSingle();
    container.BindInterfacesAndSelfTo<ShopService, IShopService>().AsSingle();
    // The shop screens' looks, read once.
    container.BindInstance(ShopSettingsLoader::Load());
}

}  // namespace game::OffersSystem
