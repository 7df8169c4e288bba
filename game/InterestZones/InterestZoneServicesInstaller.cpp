/*
 * Binds the cat positioning service as one shared instance, whether it is asked for by class or by
 * interface.
 */
#include "game/InterestZones/InterestZoneServicesInstaller.h"

#include "engine/di/DiContainer.h"
#include "game/InterestZones/CatPositioningService.h"

namespace game::InterestZones {

void InterestZoneServicesInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInterfacesAndSelfTo<CatPositioningService, ICatPositioningService>().AsSingle();
}

}  // namespace game::InterestZones
