/*
 * Binds the spawn service referenced by this component as the instance behind IPigeonSpawnService,
 * the interface through which spawn points register. The reference has to be set on the template:
 * without it an error is logged and nothing is bound, so the interface stays unbound here.
 */
#include "game/Locations/Street/Bird/PigeonSpawnServiceInstaller.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/json/FieldVisitor.h"
#include "game/Locations/Street/Bird/PigeonSpawnService.h"

namespace game::Locations::Street::Bird {

void PigeonSpawnServiceInstaller::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_pigeonSpawnService), engine::Required);
}

void PigeonSpawnServiceInstaller::InstallBindings(engine::DiContainer& container) {
    PigeonSpawnService* service = _pigeonSpawnService.Get();
    if (!service) {
        engine::Log::Error("PigeonSpawnServiceInstaller: no pigeon spawn service set");
        return;
    }
    container.Bind<IPigeonSpawnService>().FromInstance(service);
}

}  // namespace game::Locations::Street::Bird

ENGINE_REGISTER_COMPONENT(game::Locations::Street::Bird::PigeonSpawnServiceInstaller);
