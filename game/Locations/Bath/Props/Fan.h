#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/di/IDisposable.h"

namespace engine {
class Transform;
}

namespace game::Cat::PropsInteraction {
class ClickableObject;
}

namespace game::Locations::Bath::Props {

// The ceiling fan: starts at full speed; a tap switches it off or on and the blades ramp down to rest or
// up to full speed, from whatever speed they have.
class Fan final : public engine::Component {
public:
    ENGINE_COMPONENT(Fan)
    ENGINE_FIELDS(Fan);

    static constexpr float DEFAULT_CHANGE_SPEED_DELTA = 150.0f;

    void OnCLick();
    // One frame of `deltaTime` seconds: the ramp, then the blades' turn.
    void Step(float deltaTime);
    float CurrentSpeed() const noexcept { return _currentSpeed; }
    bool IsActive() const noexcept { return _isActive; }

    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Transform> _fanTransform;
    float _rotationSpeed = 360.0f;
    float _changeSpeedDelta = DEFAULT_CHANGE_SPEED_DELTA;
    engine::Ref<Cat::PropsInteraction::ClickableObject> _clickableObject;
    float _currentSpeed = 0.0f;
    bool _isActive = false;
    std::shared_ptr<engine::IDisposable> _disposable;
    engine::EventHandle _click;
};

}  // namespace game::Locations::Bath::Props
