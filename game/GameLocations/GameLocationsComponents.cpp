/*
 * Puts the location components into the engine's registry, after the render components. The two
 * registrations sit in the initializer of a function-local static, which runs on the first call
 * only.
 */
#include "game/GameLocations/GameLocationsComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/RenderComponents.h"
#include "game/GameLocations/LocationObjectsProvider.h"
#include "game/GameLocations/WorldObject.h"

namespace game::GameLocations {

void RegisterGameLocationsComponents() {
    engine::RegisterRenderComponents();
    static const bool registered = [] {
        engine::ComponentRegistry::Register<LocationObjectsProvider>();
        engine::ComponentRegistry::Register<WorldObject>();
        return true;
    }();
    (void)registered;
}

}  // namespace game::GameLocations
