/*
 * Turns horizontal pointer drags into rotation: LateUpdate() scales the mouse x by the screen
 * width, and Step() rotates by the change since the previous frame.
 */
#include "game/Locations/Street/OrbitDummy.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/input/Input.h"

namespace game::Locations::Street {

void OrbitDummy::Step(bool pressedThisFrame, bool held, float viewportX) {
    // A connected pivot ends the drag, so turning resumes only after a new press.
    if (Get<IDummyService>()->IsPivotConnected()) {
        _tracking = false;
        return;
    }
    if (pressedThisFrame) {
        _previousX = viewportX;
        _tracking = true;
        return;
    }
    if (!held || !_tracking) {
        _tracking = false;
        return;
    }
    // Dragging right gives a negative angle: from 0.50 to 0.75 it is (0.50 - 0.75) * 180 = -45
    // degrees.
    GetTransform().Rotate(engine::Vector3::up, (_previousX - viewportX) * DEGREES_PER_SCREEN,
                          engine::Space::World);
    _previousX = viewportX;
}

void OrbitDummy::LateUpdate() {
    const engine::Vector2 pointer = engine::Input::MousePosition();
    const int width = engine::Screen::Width();
    // Keeps the division below away from a zero width.
    if (!std::isfinite(pointer.x) || width <= 0) {
        return;
    }
    Step(engine::Input::GetMouseButtonDown(0), engine::Input::GetMouseButton(0),
         pointer.x / static_cast<float>(width));
}

}  // namespace game::Locations::Street

ENGINE_REGISTER_COMPONENT(game::Locations::Street::OrbitDummy);
