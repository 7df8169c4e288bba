#include "game/Locations/Street/DummyServiceInstaller.h"

#include "engine/di/DiContainer.h"
#include "game/Locations/Street/DummyService.h"

namespace game::Locations::Street {

void DummyServiceInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInterfacesAndSelfTo<DummyService, IDummyService>().AsSingle();
}

}  // namespace game::Locations::Street
