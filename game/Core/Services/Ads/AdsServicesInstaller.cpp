#include "game/Core/Services/Ads/AdsServicesInstaller.h"

#include "engine/di/DiContainer.h"
#include "game/Core/Services/Ads/AdsMonetizationService.h"
#include "game/Core/Services/Ads/AdsService.h"

namespace game::Core::Services::Ads {

void AdsServicesInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInterfacesAndSelfTo<AdsService, IAdsService>().AsSingle();
    container.BindInterfacesAndSelfTo<AdsMonetizationService, IAdsMonetizationService>().AsSingle();
}

}  // namespace game::Core::Services::Ads
