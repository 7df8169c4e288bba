#include "game/GameLocations/PathService.h"

namespace game::GameLocations {

engine::Vector3 PathService::GetPositionOnPath(const engine::Vector3& position) const {
    return {position.x, 0.0f, PATH_Z};
}

}  // namespace game::GameLocations
