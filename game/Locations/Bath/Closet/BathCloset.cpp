/*
 * Turns each door click into a rotation tween towards the other of two local rotations: the
 * configured open one, or the one the door had at Start. A derived closet can add to opening by
 * overriding OpenDoor, while closing goes straight to RotateDoor.
 */
#include "game/Locations/Bath/Closet/BathCloset.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/json/FieldVisitor.h"
#include "engine/tween/Tweens.h"
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"

namespace game::Locations::Bath::Closet {

void BathCloset::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_closetDoor), engine::Required);
    v(ENGINE_FIELD(_openedRotation));
    v(ENGINE_FIELD(_openedDuration), engine::Range(0.0f, 10.0f));
}

void BathCloset::Start() {
    if (auto* door = _closetDoor.Get()) {
        // The shut pose is taken from the scene, so the door must stand shut when Start runs.
        _closedRotation = door->GetTransform().LocalEulerAngles();
        _click = door->OnClick().Add(this, &BathCloset::OnDoorClick);
    }
}

void BathCloset::OnDestroy() {
    _tween.Kill();
    if (auto* door = _closetDoor.Get()) {
        door->OnClick().Remove(_click);
    }
}

void BathCloset::OnDoorClick() {
    // A click in mid-swing stops the running tween, so two tweens never pull the door at once; the
    // new one starts from the current angle.
    _tween.Kill();
    const bool wasOpen = _isClosed;
    _isClosed = !_isClosed;
    if (wasOpen) {
        RotateDoor(_closedRotation);
    } else {
        OpenDoor();
    }
}

void BathCloset::RotateDoor(const engine::Vector3& rotation) {
    auto* door = _closetDoor.Get();
    if (!door) {
        return;
    }
    _tween =
        engine::Tweens::LocalRotate(door->GetTransform(), rotation, _openedDuration).SetLink(GetGameObject());
}

void BathCloset::OpenDoor() {
    RotateDoor(_openedRotation);
}

}  // namespace game::Locations::Bath::Closet

ENGINE_REGISTER_COMPONENT(game::Locations::Bath::Closet::BathCloset);
