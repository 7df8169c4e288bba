/*
 * Names the component's serialized fields to the engine's field visitor and registers the type, so
 * that a location template's JSON can hold it by name.
 */
#include "game/World/GameLocations/LocationObjectsProvider.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/json/FieldVisitor.h"
#include "engine/render/SplineContainer.h"

namespace game::GameLocations {

void LocationObjectsProvider::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(RatTargetPoint));
    visitor(ENGINE_FIELD(CartLeftLimitPoint));
    visitor(ENGINE_FIELD(CartRightLimitPoint));
    visitor(ENGINE_FIELD(NestDropPoint));
    // Required here and on Spline; the other fields lack that mark, so their users must expect
    // unset references.
    visitor(ENGINE_FIELD(CatNeedsPoint), engine::Required);
    visitor(ENGINE_FIELD(IsMultiDoorsLocation));
    visitor(ENGINE_FIELD(CatDoorPoint));
    visitor(ENGINE_FIELD(LocationsToPoints));
    visitor(ENGINE_FIELD(FrontWall));
    visitor(ENGINE_FIELD(Spline), engine::Required);
}

}  // namespace game::GameLocations

ENGINE_REGISTER_COMPONENT(game::GameLocations::LocationObjectsProvider);
