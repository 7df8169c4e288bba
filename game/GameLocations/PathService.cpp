/*
 * Turns a world x into a point on the current location's spline. Provider and borders are read
 * afresh on each call, so a location change needs no handling here.
 */
#include "game/GameLocations/PathService.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/SplineContainer.h"
#include "game/GameLocations/ILocationService.h"
#include "game/GameLocations/LocationObjectsProvider.h"

namespace game::GameLocations {

engine::Vector3 PathService::GetPositionOnPath(const engine::Vector3& position) const {
    const LocationObjectsProvider* provider =
        Get<ILocationService>() ? Get<ILocationService>()->CurrentObjectsProvider() : nullptr;
    const engine::SplineContainer* spline = provider ? provider->PathSpline.Get() : nullptr;
    // The conditional yields a copy, which the const reference keeps alive until the function
    // ends.
    const ConnectorBorderData& borders =
        Get<ILocationService>() ? Get<ILocationService>()->BorderData() : ConnectorBorderData{};
    const float width = borders.maxX - borders.minX;
    if (!spline || engine::Mathf::Approximately(width, 0.0f)) {
        return {position.x, 0.0f, PATH_Z};
    }
    // With borders from -10 to 10, x = 5 gives 15 / 20 = 0.75.
    const float t = std::abs((position.x - borders.minX) / width);
    // The sampled point is local to the spline's object, hence the transform.
    return spline->GetTransform().TransformPoint(spline->EvaluatePosition(t));
}

}  // namespace game::GameLocations
