/*
 * Maps a world position to a point on the current location's path. The borders follow the location
 * value and the spline follows the loaded event, so during a switch the two can briefly belong to
 * different locations. Initialize makes both subscriptions and Dispose ends them.
 */
#include "game/World/GameLocations/PathService.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/SplineContainer.h"
#include "game/World/GameLocations/LocationObjectsProvider.h"

namespace game::GameLocations {

void PathService::Initialize() {
    ILocationService& location = *Get<ILocationService>();
    _loadedHandle = location.LocationLoaded().Add(this, &PathService::OnLocationLoaded);
    _locationSubscription = location.CurrentLocation().Subscribe([this](LocationType) {
        _borderData = Get<ILocationService>()->BorderData();
        _borderLength = std::abs(_borderData.maxX - _borderData.minX);
    });
}

void PathService::Dispose() {
    // The location service may already be gone at disposal; the value subscription is ended either
    // way.
    if (Get<ILocationService>()) {
        Get<ILocationService>()->LocationLoaded().Remove(_loadedHandle);
    }
    if (_locationSubscription) {
        _locationSubscription->Dispose();
        _locationSubscription.reset();
    }
}

void PathService::OnLocationLoaded(LocationLoadingPlace) {
    const LocationObjectsProvider* provider = Get<ILocationService>()->CurrentObjectsProvider();
    SetSpline(provider ? provider->Spline.Get() : nullptr);
}

void PathService::SetSpline(engine::SplineContainer* spline) {
    _spline.Reset(spline);
}

engine::Vector3 PathService::GetPositionOnPath(const engine::Vector3& position) const {
    const engine::SplineContainer* spline = _spline.Get();
    // Borders of no width would give every caller a NaN position: the floor line instead.
    if (!spline || engine::Mathf::Approximately(_borderLength, 0.0f)) {
        return {position.x, 0.0f, PATH_Z};
    }
    // With borders -10 and 10, x -5 gives 5 / 20 = 0.25. Left of minX the absolute value mirrors
    // the parameter: x -12 gives 0.1.
    const float t = std::abs((position.x - _borderData.minX) / _borderLength);
    // The spline is evaluated in its own space, so its transform brings the point into the world.
    return spline->GetTransform().TransformPoint(spline->EvaluatePosition(t));
}

}  // namespace game::GameLocations
