/*
 * Binds the offers feature into the project container: the catalogue, shop, subscription and
 * mega-pack services, the appliers that grant features, and the presenters. Each binding is a
 * single shared instance, exposed where it has one through its interface. Shop settings differ in
 * being loaded while the installer runs, so that cost falls on installation.
 */
#include "game/OffersSystem/OfferPresentingServiceInstaller.h"

#include "engine/di/DiContainer.h"
#include "engine/di/InstallerRegistry.h"
#include "game/OffersSystem/Features/FeatureAppliersFactory.h"
#include "game/OffersSystem/Features/OfferItemsGranter.h"
#include "game/OffersSystem/MegaPack/MegaPackService.h"
#include "game/OffersSystem/OfferPresentingService.h"
#include "game/OffersSystem/OffersService.h"
#include "game/OffersSystem/Presenters/MegaPackOfferPresenter.h"
#include "game/OffersSystem/Presenters/SubscriptionOfferPresenter.h"
#include "game/OffersSystem/Shop/ShopSettingsLoader.h"
#include "game/OffersSystem/ShopService.h"
#include "game/OffersSystem/SubscriptionService.h"

namespace game::OffersSystem {

void OfferPresentingServiceInstaller::InstallBindings(engine::DiContainer& container) {
    // The game scene's item stocks register here while the scene runs.
    container.BindInterfacesAndSelfTo<Features::OfferItemsGranter, Features::IOfferItemsGranter>().AsSingle();
    // Bound by its concrete type alone, so users must ask for the class itself.
    container.Bind<Features::FeatureAppliersFactory>().AsSingle();
    // Made with the container: it reads the catalogue on AppBootstrappedSignal.
    container.BindInterfacesAndSelfTo<OffersService, IOffersService>().AsSingle().NonLazy();
    // The subscription state lives in this instance, so it has to be single: a second one would
    // not see an activation made on the first. Without NonLazy, it and the next two are created
    // when first requested.
    container.BindInterfacesAndSelfTo<SubscriptionService, ISubscriptionService>().AsSingle();
    container.BindInterfacesAndSelfTo<MegaPack::MegaPackService, MegaPack::IMegaPackService>().AsSingle();
    container.BindInterfacesAndSelfTo<ShopService, IShopService>().AsSingle();
    // The shop screens' looks, read once.
    container.BindInstance(ShopSettingsLoader::Load());
    // This presenter and the next share IAwaitableOfferPresenter, so that interface has two
    // bindings and a request for just one would be ambiguous. NonLazy creates them even if nothing
    // asks for them.
    container.BindInterfacesAndSelfTo<Presenters::SubscriptionOfferPresenter, IAwaitableOfferPresenter>()
        .AsSingle()
        .NonLazy();
    container.BindInterfacesAndSelfTo<Presenters::MegaPackOfferPresenter, IAwaitableOfferPresenter>()
        .AsSingle()
        .NonLazy();
    container.BindInterfacesAndSelfTo<OfferPresentingService, IOfferPresentingService>().AsSingle().NonLazy();
}

// Project scope makes these bindings outlive a single scene.
ENGINE_REGISTER_INSTALLER(OfferPresentingServiceInstaller, engine::InstallScope::Project, 50);

}  // namespace game::OffersSystem
