/*
 * Registers the offer features in the container as single shared instances, in layers: what grants
 * an offer's contents, the services behind offers and the shop, then the presenters and the
 * service that runs cascades through them. Both presenters go in under the same interface, which
 * is how the presenting service holds them as one list and looks one up by offer type. The macro
 * at the end hands the installer to the registry, so nothing here calls it directly.
 */
#include "game/Monetisation/OffersSystem/OfferPresentingServiceInstaller.h"

#include "engine/di/DiContainer.h"
#include "engine/di/InstallerRegistry.h"
#include "game/Monetisation/OffersSystem/Features/FeatureAppliersFactory.h"
#include "game/Monetisation/OffersSystem/Features/OfferItemsGranter.h"
#include "game/Monetisation/OffersSystem/MegaPack/MegaPackService.h"
#include "game/Monetisation/OffersSystem/OfferPresentingService.h"
#include "game/Monetisation/OffersSystem/OffersService.h"
#include "game/Monetisation/OffersSystem/Presenters/MegaPackOfferPresenter.h"
#include "game/Monetisation/OffersSystem/Presenters/SubscriptionOfferPresenter.h"
#include "game/Monetisation/OffersSystem/Shop/ShopSettingsLoader.h"
#include "game/Monetisation/OffersSystem/ShopService.h"
#include "game/Monetisation/OffersSystem/SubscriptionService.h"

namespace game::OffersSystem {

void OfferPresentingServiceInstaller::InstallBindings(engine::DiContainer& container) {
    // The game scene's item stocks register here while the scene runs.
    container.BindInterfacesAndSelfTo<Features::OfferItemsGranter, Features::IOfferItemsGranter>().AsSingle();
    container.Bind<Features::FeatureAppliersFactory>().AsSingle();
    // Made with the container: it reads the catalogue on AppBootstrappedSignal.
    container.BindInterfacesAndSelfTo<OffersService, IOffersService>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<SubscriptionService, ISubscriptionService>().AsSingle();
    container.BindInterfacesAndSelfTo<MegaPack::MegaPackService, MegaPack::IMegaPackService>().AsSingle();
    container.BindInterfacesAndSelfTo<ShopService, IShopService>().AsSingle();
    // The shop screens' looks, read once.
    container.BindInstance(ShopSettingsLoader::Load());
    container.BindInterfacesAndSelfTo<Presenters::SubscriptionOfferPresenter, IAwaitableOfferPresenter>()
        .AsSingle()
        .NonLazy();
    // Another binding under IAwaitableOfferPresenter adds to the presenters the service receives,
    // it does not replace the one above. An offer type named in the rules without a presenter
    // bound here faults the cascade once its turn comes.
    container.BindInterfacesAndSelfTo<Presenters::MegaPackOfferPresenter, IAwaitableOfferPresenter>()
        .AsSingle()
        .NonLazy();
    container.BindInterfacesAndSelfTo<OfferPresentingService, IOfferPresentingService>().AsSingle().NonLazy();
}

ENGINE_REGISTER_INSTALLER(OfferPresentingServiceInstaller, engine::InstallScope::Project, 50);

}  // namespace game::OffersSystem
