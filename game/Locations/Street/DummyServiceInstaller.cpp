/*
 * Binds a single DummyService under its own type and IDummyService, so users of either share the
 * same records, handle list and drag flag.
 */
#include "game/Locations/Street/DummyServiceInstaller.h"

#include "engine/di/DiContainer.h"
#include "engine/di/InstallerRegistry.h"
#include "game/Locations/Street/DummyService.h"

namespace game::Locations::Street {

void DummyServiceInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInterfacesAndSelfTo<DummyService, IDummyService>().AsSingle();
}

ENGINE_REGISTER_INSTALLER(DummyServiceInstaller, engine::InstallScope::Scene, 190);

}  // namespace game::Locations::Street
