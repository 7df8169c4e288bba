#include "game/Player/InterestZones/InterestZoneServicesInstaller.h"

#include "engine/di/DiContainer.h"
#include "engine/di/InstallerRegistry.h"
#include "game/Player/InterestZones/CatPositioningService.h"

namespace game::InterestZones {

void InterestZoneServicesInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInterfacesAndSelfTo<CatPositioningService, ICatPositioningService>().AsSingle();
}

// Right after the cat's scene installer, whose cat the positioning service places.
ENGINE_REGISTER_INSTALLER(InterestZoneServicesInstaller, engine::InstallScope::Scene, 135);

}  // namespace game::InterestZones
