#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/Uses.h"
#include "engine/math/Vector3.h"
#include "game/Locations/Street/IDummyService.h"

namespace game::Locations::Street {

// Turns the dummy about the world up axis while the pointer drags anywhere but on a handle: a drag across
// the whole screen width is half a turn. Runs late in every frame while enabled.
class OrbitDummy final : public engine::Uses<IDummyService>, public engine::Component {
    ENGINE_COMPONENT(OrbitDummy)

public:
    static constexpr float DEGREES_PER_SCREEN = 180.0f;

    // One step with the pointer at viewport x (0 to 1): pressed this frame, or held.
    void Step(bool pressedThisFrame, bool held, float viewportX);

    void LateUpdate() override;

private:
    float _previousX = 0;
    bool _tracking = false;
};

}  // namespace game::Locations::Street
