/*
 * Declares the service that decides where the cat should stand. A zone set comes in through
 * SetInterestZones and is scored only when GetTargetCatPosition is called, against the camera's
 * view and the cat's position at that time. Separately, a location's load event moves the cat and
 * the camera at once, without any scoring. Initialize has to run before either path is used, and
 * LateDispose ends the service's work.
 */
#pragma once

#include <memory>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/CancellationTokenSource.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/di/IInitializable.h"
#include "engine/di/ILateDisposable.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "engine/math/Plane.h"
#include "game/Core/SceneEnvironment/SceneEnvironmentProvider.h"
#include "game/Player/Cat/Services/ISpawnCatService.h"
#include "game/Player/InterestZones/ICatPositioningService.h"
#include "game/Player/InterestZones/WeightPointData.h"
#include "game/World/GameLocations/ILocationService.h"
#include "game/World/GameLocations/IPathService.h"
#include "game/World/GameLocations/LocationLoadingPlace.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace game::Cat {
class Cat;
}

namespace game::InterestZones {

// Turns the interest zones in view into the cat's target on the path, scoring candidate points in screen
// space (a bell favouring the middle of the view and the cat's half of it), and places the cat, with the
// camera, when a location has loaded.
class CatPositioningService final
    : public engine::Uses<GameLocations::IPathService, GameLocations::ILocationService,
                          engine::Optional<Core::SceneEnvironment::SceneEnvironmentProvider>,
                          Cat::ISpawnCatService>,
      public ICatPositioningService,
      public engine::IInitializable,
      public engine::ILateDisposable {
    ENGINE_TYPE_NAME(CatPositioningService)

public:
    static constexpr float COEFFICIENT_ACTIVE_ZONE = 1.333f;
    static constexpr float SMOOTH_DISTRIBUTION_COEFFICIENT = 9.2f;
    static constexpr float MAX_WEIGHT_COEFFICIENT = 7.0f;
    static constexpr float MIN_WEIGHT_COEFFICIENT = 1.0f;
    static constexpr float FARTHEST_ZONE_PART_MULTIPLIER = 0.6f;
    static constexpr std::size_t POINTS_CAPACITY = 32;

    // The scene environment is optional: without one the main camera is used.
    CatPositioningService();
    ~CatPositioningService() override;

    // An empty list still counts as a registered set: the target is then the middle of the view,
    // no longer the needs point.
    void SetInterestZones(const std::vector<engine::Ref<InterestZone>>& interestZones) override;
    engine::Vector3 GetTargetCatPosition() override;

    void Initialize() override;
    void LateDispose() override;

    float CenterActiveZone() const { return _centerActiveZone; }
    float HalfActiveZone() const { return _halfActiveZone; }

private:
    engine::Task<> Start(engine::CancellationToken token);
    void SetWeightPointData(engine::Camera& camera);
    void SetFinalWeightPointData(engine::Camera& camera);
    float GetFinalWorldPosition(engine::Camera& camera, float screenX) const;
    // Takes only x from the chosen point: a needs point at (2.5, 0.7, 1.5) puts the cat at (2.5,
    // 0, 0) and the camera at x 2.5 with its own y and z kept.
    void OnLocationLoad(GameLocations::LocationLoadingPlace place);
    engine::Transform* SpawnTransform(GameLocations::LocationLoadingPlace place) const;
    engine::Transform* NeedsPoint() const;
    engine::Camera* MainCamera() const;

    std::vector<WeightPointData> _weightPointData;
    std::vector<WeightPointData> _finalWeightPointData;
    std::vector<engine::Ref<InterestZone>> _interestZones;
    // Both are in screen pixels. On a 1600 x 900 screen they are 800 and 600, so the active zone
    // runs from pixel 200 to 1400.
    float _centerActiveZone = 0.0f;
    float _halfActiveZone = 0.0f;
    float _minScreenPointX = 0.0f;
    float _maxScreenPointX = 0.0f;
    engine::Ref<Cat::Cat> _cat;
    engine::Ref<engine::Camera> _camera;
    engine::Plane _plane;
    engine::EventHandle _locationLoadedHandle;
    bool _subscribed = false;
    // Kept apart from the list, because an empty list cannot tell "nothing registered yet" from
    // "registered without zones".
    bool _hasZones = false;
    bool _warnedNoZones = false;
    engine::Lifetime _lifetime;
};

}  // namespace game::InterestZones
