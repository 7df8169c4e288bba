/*
 * Wires the advert services into the container, each bound as a single instance: show times, the
 * reward count and the loaded adverts live in their members, so a second instance would keep its
 * own separate pacing and adverts.
 */
#include "game/Core/Services/Ads/AdsServicesInstaller.h"

#include "engine/di/DiContainer.h"
#include "game/Core/Services/Ads/AdsMonetizationService.h"
#include "game/Core/Services/Ads/AdsService.h"
#include "game/Core/Services/Ads/AppLovin/AppLovinAdsAdapter.h"
#include "game/Core/Services/Ads/GameBanner.h"

namespace game::Core::Services::Ads {

void AdsServicesInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInterfacesAndSelfTo<AppLovinAdsAdapter, IAdsAdapter>().AsSingle();
    container.BindInterfacesAndSelfTo<AdsService, IAdsService>().AsSingle();
    container.BindInterfacesAndSelfTo<AdsMonetizationService, IAdsMonetizationService>().AsSingle();
    container.BindInterfacesAndSelfTo<GameBanner, IGameBanner>().AsSingle();
}

}  // namespace game::Core::Services::Ads
