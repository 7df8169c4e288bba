/*
 * Takes the zone from a required serialized field and binds it beside a single
 * SoapPurchaseDataProvider, which is made at once here, unlike the scene-wide binding in
 * WashingItemsServiceInstaller that waits for a request.
 */
#include "game/Care/WashingZone/WashingSystemInstaller.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/di/DiContainer.h"
#include "engine/json/FieldVisitor.h"
#include "game/Care/WashingZone/SoapPurchaseDataProvider.h"
#include "game/Care/WashingZone/WashingZone.h"

namespace game::WashingZone {

void WashingSystemInstaller::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_washingZone), engine::Required);
}

void WashingSystemInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInstance(_washingZone);
    container.Bind<SoapPurchaseDataProvider>().AsSingle().NonLazy();
}

}  // namespace game::WashingZone

ENGINE_REGISTER_COMPONENT(game::WashingZone::WashingSystemInstaller);
