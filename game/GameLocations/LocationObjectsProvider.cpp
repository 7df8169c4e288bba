/*
 * Ties the provider's fields to their keys in the location templates' JSON and registers the
 * component type. The strings are what the templates use, so a key renamed here no longer matches
 * existing templates.
 */
#include "game/GameLocations/LocationObjectsProvider.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/json/FieldVisitor.h"
#include "engine/render/SplineContainer.h"

namespace game::GameLocations {

void LocationObjectsProvider::Fields(engine::FieldVisitor& visitor) {
    visitor("CatNeedsPoint", CatNeedsPoint);
    visitor("CatDoorPoint", CatDoorPoint);
    visitor("IsMultiDoorsLocation", IsMultiDoorsLocation);
    visitor("LocationsToPoints", LocationsToPoints);
    visitor("PathSpline", PathSpline);
}

}  // namespace game::GameLocations

ENGINE_REGISTER_COMPONENT(game::GameLocations::LocationObjectsProvider);
