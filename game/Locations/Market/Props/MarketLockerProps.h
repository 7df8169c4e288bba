/*
 * Declares a door component with two positions, whose angles, hinge and click source are set as
 * fields, while the tween and the subscription handle exist only at run time.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Transform;
}
namespace game::Cat::PropsInteraction {
class ClickableObject;
}

namespace game::Locations::Market::Props {

// A market locker door that opens and shuts on taps; nothing of it is saved.
class MarketLockerProps final : public engine::Component {
public:
    ENGINE_COMPONENT(MarketLockerProps)
    ENGINE_FIELDS(MarketLockerProps);

    static constexpr float DOOR_ANIMATION = 0.5f;

    void Start() override;
    void OnDestroy() override;
    void HandleClick();

    bool IsOpen() const noexcept { return _isOpen; }
    engine::Transform* Hinge() const { return _doorRotationPoint.Get(); }

private:
    engine::Ref<engine::Transform> _doorRotationPoint;
    float _openAngle = -100.0f;
    float _closeAngle = 0.0f;
    engine::Ref<Cat::PropsInteraction::ClickableObject> _clickHandler;
    // Also a field, so a door can begin open. Start does not turn the hinge, so the placed angle
    // has to agree with this flag.
    bool _isOpen = false;
    engine::Tween _doorAnimationTween;
    engine::EventHandle _clickHandle;
};

}  // namespace game::Locations::Market::Props
