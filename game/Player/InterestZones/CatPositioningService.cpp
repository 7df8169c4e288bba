/*
 * Chooses the x at which the cat should stand so that it is near the heaviest interest zones on
 * screen, and puts the cat at a door or needs point when a location loads. Initialize comes first:
 * it measures the active part of the screen and starts waiting for the cat, and location loads are
 * listened to only once the cat is there. GetTargetCatPosition turns the zones into weighted
 * screen points, sweeps over them for candidates and casts the best one back into the world. The
 * path service supplies the z for both jobs.
 */
#include "game/Player/InterestZones/CatPositioningService.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/PhysicsPuppet.h"
#include "engine/render/Camera.h"
#include "game/Core/SceneEnvironment/SceneEnvironmentProvider.h"
#include "game/Player/CameraRelated/Services/SceneCameras.h"
#include "game/Player/Cat/Cat.h"
#include "game/Player/Cat/Services/ISpawnCatService.h"
#include "game/Player/InterestZones/InterestZone.h"
#include "game/World/GameLocations/ILocationService.h"
#include "game/World/GameLocations/IPathService.h"
#include "game/World/GameLocations/LocationObjectsProvider.h"

namespace game::InterestZones {

// Both lists are refilled on each request and cleared afterwards. Clearing keeps the reserved
// memory, so later requests need not allocate again.
CatPositioningService::CatPositioningService() {
    _weightPointData.reserve(POINTS_CAPACITY);
    _finalWeightPointData.reserve(POINTS_CAPACITY);
}

CatPositioningService::~CatPositioningService() {
    LateDispose();
}

// The active zone is a centred strip whose width follows the screen height but never exceeds the
// screen width. If the coefficient were 1, a 1920 x 1080 screen would give a strip 1080 wide, from
// 420 to 1500 around the centre 960.
void CatPositioningService::Initialize() {
    _camera.Reset(MainCamera());
    _plane = engine::Plane(-engine::Vector3::forward, engine::Vector3::zero);
    const int width = engine::Screen::Width();
    const int zoneWidth = engine::Mathf::Clamp(
        engine::Mathf::CeilToInt(static_cast<float>(engine::Screen::Height()) * COEFFICIENT_ACTIVE_ZONE), 0,
        width);
    _halfActiveZone = static_cast<float>(zoneWidth) * 0.5f;
    _centerActiveZone = static_cast<float>(width) * 0.5f;
    _minScreenPointX = _centerActiveZone - _halfActiveZone;
    _maxScreenPointX = _centerActiveZone + _halfActiveZone;
    Start(_lifetime.Token()).Forget();
}

// Ending the lifetime first keeps a Start that is still waiting from subscribing later. The flag
// lets the destructor call this again without removing the handler twice.
void CatPositioningService::LateDispose() {
    _lifetime.End();
    if (_subscribed) {
        Get<GameLocations::ILocationService>()->LocationLoaded().Remove(_locationLoadedHandle);
        _subscribed = false;
    }
}

// Holds the spawn service in a local so that it lives through the wait. After the wait the token
// is checked before any member is touched, because the service may have been disposed meanwhile.
engine::Task<> CatPositioningService::Start(engine::CancellationToken token) {
    std::shared_ptr<Cat::ISpawnCatService> spawn = Get<Cat::ISpawnCatService>();
    Cat::Cat* cat = co_await spawn->GetCatAsync(token);
    if (token.IsCancellationRequested()) {
        co_return;
    }
    _cat.Reset(cat);
    _locationLoadedHandle = Get<GameLocations::ILocationService>()->LocationLoaded().Add(
        this, &CatPositioningService::OnLocationLoad);
    _subscribed = true;
}

// Even an empty list counts as registered: the needs point fallback is then off and the centre of
// the screen becomes the target.
void CatPositioningService::SetInterestZones(const std::vector<engine::Ref<InterestZone>>& interestZones) {
    _interestZones = interestZones;
    _warnedNoZones = false;
    _hasZones = true;
}

// Without registered zones the cat goes to the needs point, with one warning. Without a needs
// point either, the zone search runs on the screen centre alone, and without a camera x stays 0.
engine::Vector3 CatPositioningService::GetTargetCatPosition() {
    if (!_hasZones) {
        if (engine::Transform* needs = NeedsPoint()) {
            if (!_warnedNoZones) {
                engine::Log::Warning(
                    "CatPositioningService: no interest zones registered, the cat goes to the "
                    "needs point");
                _warnedNoZones = true;
            }
            const float x = needs->Position().x;
            return {x, 0.0f, Get<GameLocations::IPathService>()->GetPositionOnPath({x, 0.0f, 0.0f}).z};
        }
    }
    engine::Camera* camera = _camera.Get();
    if (!camera) {
        _camera.Reset(MainCamera());
        camera = _camera.Get();
    }
    float targetX = 0.0f;
    if (camera) {
        SetWeightPointData(*camera);
        SetFinalWeightPointData(*camera);
        const WeightPointData* best = nullptr;
        for (const WeightPointData& candidate : _finalWeightPointData) {
            // The comparison is strict, so of equally heavy candidates the first wins, which is
            // the leftmost because the points are sorted by x.
            if (!best || candidate.weight > best->weight) {
                best = &candidate;
            }
        }
        targetX = GetFinalWorldPosition(*camera, best ? best->xScreenPoint : _centerActiveZone);
    }
    _weightPointData.clear();
    _finalWeightPointData.clear();
    return {targetX, 0.0f, Get<GameLocations::IPathService>()->GetPositionOnPath({targetX, 0.0f, 0.0f}).z};
}

// Turns each zone into two points, one where its weight begins and one where it ends. A zone takes
// part when at least one of its edges is strictly inside the active strip.
void CatPositioningService::SetWeightPointData(engine::Camera& camera) {
    for (const engine::Ref<InterestZone>& ref : _interestZones) {
        const InterestZone* zone = ref.Get();
        if (!zone) {
            continue;
        }
        const engine::Vector3 position = zone->Position();
        const float left = camera.WorldToScreenPoint({zone->MinX(), position.y, position.z}).x;
        const float right = camera.WorldToScreenPoint({zone->MaxX(), position.y, position.z}).x;
        auto inside = [this](float x) { return x > _minScreenPointX && x < _maxScreenPointX; };
        if (!inside(left) && !inside(right)) {
            continue;
        }
        const float weight = zone->Weight();
        // An edge outside the strip is moved to its border: with a strip from 420 to 1500, a zone
        // from 300 to 700 gives the points 420 and 700.
        _weightPointData.push_back(
            {engine::Mathf::Clamp(left, _minScreenPointX, _maxScreenPointX), weight, false});
        _weightPointData.push_back(
            {engine::Mathf::Clamp(right, _minScreenPointX, _maxScreenPointX), weight, true});
    }
    // Adds no weight but makes the centre a candidate, so the list is never empty.
    _weightPointData.push_back({_centerActiveZone, 0.0f, false});
    // Stable, so that points with the same x keep the order in which they were added and a zone
    // clamped to a single x still opens before it closes.
    std::stable_sort(
        _weightPointData.begin(), _weightPointData.end(),
        [](const WeightPointData& a, const WeightPointData& b) { return a.xScreenPoint < b.xScreenPoint; });
}

// Sweeps from left to right with the sum of the zones open at each point. Zones 420 to 900 of
// weight 2 and 700 to 1200 of weight 3 give sums of 2, 5, 3 and 0 after their edges, so the
// overlap is heaviest.
void CatPositioningService::SetFinalWeightPointData(engine::Camera& camera) {
    const Cat::Cat* cat = _cat.Get();
    const float catX = cat ? camera.WorldToScreenPoint(cat->GetTransform().Position()).x : _centerActiveZone;
    float running = 0.0f;
    for (const WeightPointData& point : _weightPointData) {
        // The distance from the centre as a share of half the strip: 0 in the middle, 1 at the
        // border. A strip without width would divide by zero, so it counts as 0.
        const float d = _halfActiveZone > 0.0f
                            ? std::abs(point.xScreenPoint - _centerActiveZone) / _halfActiveZone
                            : 0.0f;
        const float bell = MIN_WEIGHT_COEFFICIENT +
                           MAX_WEIGHT_COEFFICIENT * std::exp(-SMOOTH_DISTRIBUTION_COEFFICIENT * d * d);
        // Points across the centre from the cat are scaled by their own factor. A cat exactly on
        // the centre counts as being on the right.
        const bool farSide = (catX < _centerActiveZone && point.xScreenPoint > _centerActiveZone) ||
                             (catX >= _centerActiveZone && point.xScreenPoint < _centerActiveZone);
        const float side = farSide ? FARTHEST_ZONE_PART_MULTIPLIER : 1.0f;
        // Each point is entered twice, before and after its weight changes, so that a zone's
        // closing edge still counts with the zone's full weight.
        _finalWeightPointData.push_back({point.xScreenPoint, side * (running + bell), false});
        running = point.isMaxPoint ? running - point.weight : running + point.weight;
        _finalWeightPointData.push_back({point.xScreenPoint, side * (running + bell), false});
    }
}

float CatPositioningService::GetFinalWorldPosition(engine::Camera& camera, float screenX) const {
    const engine::Ray ray = camera.ScreenPointToRay({screenX, 0.0f, 0.0f});
    // The hit distance counts even behind the camera; a parallel ray gives 0.
    float t = 0.0f;
    _plane.Raycast(ray, t);
    return ray.GetPoint(t).x;
}

engine::Transform* CatPositioningService::NeedsPoint() const {
    const GameLocations::LocationObjectsProvider* provider =
        Get<GameLocations::ILocationService>()->CurrentObjectsProvider();
    return provider ? provider->CatNeedsPoint.Get() : nullptr;
}

// Tries the door first when the cat arrives by door; with several doors it is the one listed for
// the previous location. A missing door falls back to the needs point, and null is returned only
// without a provider or a needs point.
engine::Transform* CatPositioningService::SpawnTransform(GameLocations::LocationLoadingPlace place) const {
    const GameLocations::LocationObjectsProvider* provider =
        Get<GameLocations::ILocationService>()->CurrentObjectsProvider();
    if (!provider) {
        engine::Log::Warning("CatPositioningService: the location has no objects provider");
        return nullptr;
    }
    if (place == GameLocations::LocationLoadingPlace::Door) {
        engine::Transform* door = nullptr;
        if (provider->IsMultiDoorsLocation) {
            const GameLocations::LocationType previous =
                Get<GameLocations::ILocationService>()->PreviousLocation();
            const auto entry = std::find_if(
                provider->LocationsToPoints.begin(), provider->LocationsToPoints.end(),
                [previous](const GameLocations::LocationPointData& p) { return p.LocationType == previous; });
            door = entry != provider->LocationsToPoints.end() ? entry->Location.Get() : nullptr;
            if (!door) {
                engine::Log::Warning(
                    "CatPositioningService: no door point for the way from {0}, the cat goes to "
                    "the needs point",
                    previous);
            }
        } else {
            door = provider->CatDoorPoint.Get();
            if (!door) {
                engine::Log::Warning("CatPositioningService: no door point, the cat goes to the needs point");
            }
        }
        if (door) {
            return door;
        }
    }
    engine::Transform* needs = provider->CatNeedsPoint.Get();
    if (!needs) {
        engine::Log::Warning("CatPositioningService: the location has no needs point");
    }
    return needs;
}

void CatPositioningService::OnLocationLoad(GameLocations::LocationLoadingPlace place) {
    Cat::Cat* cat = _cat.Get();
    engine::Transform* spawn = SpawnTransform(place);
    if (!cat || !spawn) {
        return;
    }
    const engine::Vector3 spot = Get<GameLocations::IPathService>()->GetPositionOnPath(spawn->Position());
    // Only x and z come from the path; the root always stands at height 0.
    const engine::Vector3 position{spot.x, 0.0f, spot.z};
    // The ragdoll's bodies hang below the cat's root: they come along with it, keep their rotation, and
    // stop.
    cat->GetTransform().SetPosition(position);
    cat->Puppet().Teleport(cat->CatRootRigidbodyTransform().Position(), true);
    engine::Log::Info("Cat placed at x {0} ({1} point)", position.x, place);
    // The camera follows in x alone and keeps its own height and depth.
    if (engine::Camera* camera = MainCamera()) {
        engine::Transform& transform = camera->GetTransform();
        engine::Vector3 cameraPosition = transform.Position();
        cameraPosition.x = position.x;
        transform.SetPosition(cameraPosition);
    }
}

// May return null, so callers check the result before they use it.
engine::Camera* CatPositioningService::MainCamera() const {
    return CameraRelated::Services::SceneCameras::Main(
        Get<Core::SceneEnvironment::SceneEnvironmentProvider>().get());
}

}  // namespace game::InterestZones
