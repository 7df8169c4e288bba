#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace game::Locations::Street::Pipe {

// The points the exploding pipe blows the cat along, in order; children of this object, so that moving it
// moves the whole flight.
class ExplosionAnimationPath final : public engine::Component {
    ENGINE_COMPONENT(ExplosionAnimationPath)

public:
    std::vector<engine::Ref<engine::Transform>> GetPath() const { return _points; }
    ENGINE_FIELDS(ExplosionAnimationPath);

private:
    std::vector<engine::Ref<engine::Transform>> _points;
};

}  // namespace game::Locations::Street::Pipe
