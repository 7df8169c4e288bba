#pragma once

#include <memory>

#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/Uses.h"
#include "game/World/GameLocations/ILocationService.h"
#include "game/World/GameLocations/IPathService.h"

namespace game::GameLocations {

// The path spline of the location loaded last (its objects provider's Spline, taken on LocationLoaded),
// sampled at |(x - minX) / (maxX - minX)| of the borders taken when the location value changes. Without
// a spline, or with borders of no width (a location without a border row), a straight path along world
// x at depth 0 on the floor.
class PathService final : public engine::Uses<ILocationService>,
                          public IPathService,
                          public engine::IInitializable,
                          public engine::IDisposable {
    ENGINE_TYPE_NAME(PathService)

public:
    static constexpr float PATH_Z = 0.0f;

    void Initialize() override;
    void Dispose() override;
    engine::Vector3 GetPositionOnPath(const engine::Vector3& position) const override;
    void SetSpline(engine::SplineContainer* spline) override;

private:
    void OnLocationLoaded(LocationLoadingPlace place);

    ConnectorBorderData _borderData;
    float _borderLength = 0.0f;
    engine::Ref<engine::SplineContainer> _spline;
    engine::EventHandle _loadedHandle;
    std::shared_ptr<engine::IDisposable> _locationSubscription;
};

}  // namespace game::GameLocations
