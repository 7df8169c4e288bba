/*
 * Registers the components for the cat's behaviour, its follow camera and the interest zones,
 * after those of the game locations.
 */
#include "game/Cat/CatBehaviourComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/di/InjectorRegistry.h"
#include "game/Cat/CatEyesController.h"
#include "game/Cat/CustomizationShopInteraction.h"
#include "game/Cat/FireAlarmCatInteraction.h"
#include "game/Cat/SwingCatAnimationController.h"
#include "game/CatFollowCameraService/CatFollowCamera.h"
#include "game/GameLocations/GameLocationsComponents.h"
#include "game/InterestZones/InterestZone.h"
#include "game/InterestZones/InterestZones.h"

namespace game::Cat {

void RegisterCatBehaviourComponents() {
    // Stands outside the guarded block, so it runs on every call and has to cope with being
    // repeated itself.
    GameLocations::RegisterGameLocationsComponents();
    // A local static is initialised once, even with several threads calling, so the lambda
    // registers these types on the first call only.
    static const bool registered = [] {
        engine::InjectorRegistry::RegisterComponent<CatEyesController>();
        engine::InjectorRegistry::RegisterComponent<FireAlarmCatInteraction>();
        engine::InjectorRegistry::RegisterComponent<CustomizationShopInteraction>();
        engine::InjectorRegistry::RegisterComponent<CatFollowCameraService::CatFollowCamera>();
        engine::InjectorRegistry::RegisterComponent<InterestZones::InterestZones>();
        engine::ComponentRegistry::Register<SwingCatAnimationController>();
        engine::ComponentRegistry::Register<InterestZones::InterestZone>();
        return true;
    }();
    (void)registered;
}

}  // namespace game::Cat
