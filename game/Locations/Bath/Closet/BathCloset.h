#pragma once

#include "engine/core/Component.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace game::Cat::PropsInteraction {
class ClickableObject;
}

namespace game::Locations::Bath::Closet {

// A closet whose door swings open on a tap and shut on the next, in the same time both ways.
class BathCloset : public engine::Component {
public:
    ENGINE_COMPONENT(BathCloset)
    ENGINE_FIELDS(BathCloset);

    void OnDoorClick();
    // True while the door stands open.
    bool IsOpen() const noexcept { return _isClosed; }

    void Start() override;
    void OnDestroy() override;

protected:
    virtual void OpenDoor();
    void RotateDoor(const engine::Vector3& rotation);
    const engine::Vector3& OpenedRotation() const noexcept { return _openedRotation; }

private:
    engine::Ref<Cat::PropsInteraction::ClickableObject> _closetDoor;
    engine::Vector3 _openedRotation;
    float _openedDuration = 0.4f;
    engine::Vector3 _closedRotation;
    // Named as it always was: true while the door stands open.
    bool _isClosed = false;
    engine::Tween _tween;
    engine::EventHandle _click;
};

}  // namespace game::Locations::Bath::Closet
