#pragma once

#include "engine/core/TypeName.h"
#include "game/GameLocations/IPathService.h"

namespace game::GameLocations {

// Stand-in until the locations bring their path splines: a straight path along world x at depth 0 on
// the floor (y 0).
class PathService final : public IPathService {
    ENGINE_TYPE_NAME(PathService)

public:
    static constexpr float PATH_Z = 0.0f;

    engine::Vector3 GetPositionOnPath(const engine::Vector3& position) const override;
};

}  // namespace game::GameLocations
