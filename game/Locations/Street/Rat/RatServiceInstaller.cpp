/*
 * Binds the rat template's key and the spawn point for the rat service, then the service itself.
 * Both values are bound under ids and for RatService alone, so other strings and transforms in the
 * container do not mix with them.
 */
#include "game/Locations/Street/Rat/RatServiceInstaller.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/di/DiContainer.h"
#include "engine/json/FieldVisitor.h"
#include "game/Locations/Street/Rat/RatService.h"

namespace game::Locations::Street::Rat {

void RatServiceInstaller::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_ratPrefab));
    v(ENGINE_FIELD(_ratSpawnPoint), engine::Required);
}

void RatServiceInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInstance(std::string(_ratPrefab.Key())).WithId(RAT_PREFAB).WhenInjectedInto<RatService>();
    engine::Transform* point = _ratSpawnPoint.Get();
    // With no spawn point set, rats come at the installer's own transform.
    container.BindInstance(point ? *point : GetTransform())
        .WithId(RAT_SPAWN_POINT)
        .WhenInjectedInto<RatService>();
    container.BindInterfacesAndSelfTo<RatService, IRatService>().AsSingle().NonLazy();
}

}  // namespace game::Locations::Street::Rat

ENGINE_REGISTER_COMPONENT(game::Locations::Street::Rat::RatServiceInstaller);
