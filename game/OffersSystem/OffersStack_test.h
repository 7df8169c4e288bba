/*
 * Fills a container with the offers service and the services around it, each as one shared
 * instance. The caller hands in the item granter, so a test decides what receives granted items.
 * The advert adapter is not bound here and has to come from the test.
 */
#pragma once

#include <memory>

#include "engine/di/DiContainer.h"
#include "game/Core/Currency/CurrencyService.h"
#include "game/Core/Services/Ads/AdsMonetizationService.h"
#include "game/Core/Services/Ads/AdsService.h"
#include "game/Core/Services/Saving/SavingService.h"
#include "game/OffersSystem/Features/FeatureAppliersFactory.h"
#include "game/OffersSystem/Features/IOfferItemsGranter.h"
#include "game/OffersSystem/OffersService.h"
#include "game/OffersSystem/SubscriptionService.h"

namespace game::OffersSystem::Testing {

// The offers service and what its grants reach, over real saves: saving, currency, adverts (over the
// adapter the test binds), the subscription state, the appliers' factory with the given item granter.
inline void BindOffersStack(engine::DiContainer& container,
                            std::shared_ptr<Features::IOfferItemsGranter> granter) {
    container
        .BindInterfacesAndSelfTo<Core::Services::Saving::SavingService,
                                 Core::Services::Saving::ISavingService>()
        .AsSingle();
    container.BindInterfacesAndSelfTo<Core::Currency::CurrencyService, Core::Currency::ICurrencyService>()
        .AsSingle();
    container.BindInterfacesAndSelfTo<Core::Services::Ads::AdsService, Core::Services::Ads::IAdsService>()
        .AsSingle();
    container
        .BindInterfacesAndSelfTo<Core::Services::Ads::AdsMonetizationService,
                                 Core::Services::Ads::IAdsMonetizationService>()
        .AsSingle();
    container.BindInterfacesAndSelfTo<SubscriptionService, ISubscriptionService>().AsSingle();
    // Bound as a ready object under its interface, so the container uses the very granter the test
    // made. The pointer is moved in; a test that wants to inspect the granter afterwards keeps its
    // own shared_ptr.
    container.BindInstance<Features::IOfferItemsGranter>(std::move(granter));
    container.Bind<Features::FeatureAppliersFactory>().AsSingle();
    // NonLazy makes the service with the container, so it is already there for signals raised
    // before anyone resolves it.
    container.BindInterfacesAndSelfTo<OffersService, IOffersService>().AsSingle().NonLazy();
}

}  // namespace game::OffersSystem::Testing
