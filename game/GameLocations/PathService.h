#pragma once

#include <memory>

#include "engine/core/TypeName.h"
#include "engine/di/Uses.h"
#include "game/GameLocations/ILocationService.h"
#include "game/GameLocations/IPathService.h"

namespace game::GameLocations {

// The path spline of the location loaded last (its objects provider's PathSpline), sampled at
// |(x - minX) / (maxX - minX)| of the location's borders. Without a spline, or with borders of no width,
// a straight path along world x at depth 0 on the floor.
class PathService final : public engine::Uses<ILocationService>, public IPathService {
    ENGINE_TYPE_NAME(PathService)

public:
    static constexpr float PATH_Z = 0.0f;

    engine::Vector3 GetPositionOnPath(const engine::Vector3& position) const override;

private:
};

}  // namespace game::GameLocations
