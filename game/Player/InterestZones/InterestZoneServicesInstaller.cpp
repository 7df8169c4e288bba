#include "game/Player/InterestZones/InterestZoneServicesInstaller.h"

#include "engine/di/DiContainer.h"
#include "game/Player/InterestZones/CatPositioningService.h"

namespace game::InterestZones {

void InterestZoneServicesInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInterfacesAndSelfTo<CatPositioningService, ICatPositioningService>().AsSingle();
}

}  // namespace game::InterestZones
