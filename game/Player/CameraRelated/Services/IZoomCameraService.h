#pragma once

#include "engine/async/Task.h"
#include "engine/core/CancellationToken.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"

namespace engine {
class Transform;
}

namespace game::CameraRelated::Services {

// Scripted camera moves: zooms onto a point or a frame and back, and following a moving target. Every
// move ends the one before it; the tasks end when the move does (cancelling the token kills the move).
class IZoomCameraService {
public:
    virtual ~IZoomCameraService() = default;

    // Moves the camera to `position`; `resetPosition` first puts the offset camera back at rest.
    virtual engine::Task<> Zoom(const engine::Vector3& position, float duration, engine::Ease ease,
                                bool resetPosition, engine::CancellationToken token = {}) = 0;
    // Moves and turns the camera to the frame's position and rotation.
    virtual engine::Task<> Zoom(engine::Transform& frame, float duration, engine::Ease ease,
                                bool resetPosition, engine::CancellationToken token = {}) = 0;
    // Follows `target` plus `offset` every frame until the next return.
    virtual void SetTargetTransform(engine::Transform& target, const engine::Vector3& offset) = 0;
    // Back to where the last zoom started, with the starting rotation; `preserveXPos` keeps the present x.
    // Ends at once before the first zoom of the run.
    virtual engine::Task<> Return(float duration, engine::Ease ease, bool preserveXPos,
                                  engine::CancellationToken token = {}) = 0;
    // To `position` with the starting rotation.
    virtual engine::Task<> Return(float duration, const engine::Vector3& position, engine::Ease ease,
                                  bool preserveXPos, engine::CancellationToken token = {}) = 0;
};

}  // namespace game::CameraRelated::Services
