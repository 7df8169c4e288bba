#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace game::Cat::PropsInteraction {

// Tells the rigidbody connector to keep the prop from tumbling while dragged, turned first to DragRotation
// unless UseCurrentRotation.
class FreezeRotationObject final : public engine::Component {
    ENGINE_COMPONENT(FreezeRotationObject)

public:
    bool UseCurrentRotation() const { return _useCurrentRotation; }
    // Euler angles in degrees.
    const engine::Vector3& DragRotation() const { return _dragRotation; }

    ENGINE_FIELDS(FreezeRotationObject);

private:
    bool _useCurrentRotation = false;
    engine::Vector3 _dragRotation = engine::Vector3::zero;
};

}  // namespace game::Cat::PropsInteraction
