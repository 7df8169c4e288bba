/*
 * Returns a released body to the pose it had at Start. The connector service reports released
 * bodies, Released picks out its own, and one sequence moves and turns it back. The service holds
 * a handler into this component, so OnDestroy has to remove it.
 */
#include "game/Locations/Bath/Props/RollbackPositionProps.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"

namespace game::Locations::Bath::Props {

void RollbackPositionProps::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_rigidbody), engine::Required);
    v(ENGINE_FIELD(_rollbackDuration), engine::Range(0.0f, 10.0f));
}

void RollbackPositionProps::Start() {
    if (engine::Rigidbody* body = _rigidbody.Get()) {
        _startPosition = body->GetTransform().Position();
        _startRotation = body->GetTransform().EulerAngles();
    }
    _released = Get<Cat::PropsInteraction::IRigidbodyConnectorService>()->BodyReleased().Add(
        this, &RollbackPositionProps::Released);
}

void RollbackPositionProps::Released(engine::Rigidbody* body, bool) {
    engine::Rigidbody* own = _rigidbody.Get();
    // The event also brings other props' bodies, which are left alone.
    if (!own || body != own) {
        return;
    }
    // Physics would otherwise pull against the tween.
    own->SetIsKinematic(true);
    engine::Transform& transform = own->GetTransform();
    // Let go again in mid-glide, the prop starts a new glide from where it is, with the full
    // duration.
    _sequence.Kill();
    _sequence = engine::Tweens::Sequence();
    _sequence.Append(engine::Tweens::Move(transform, _startPosition, _rollbackDuration));
    _sequence.Join(engine::Tweens::Rotate(transform, _startRotation, _rollbackDuration));
    _sequence.SetLink(GetGameObject());
}

void RollbackPositionProps::OnDestroy() {
    _sequence.Kill();
    Get<Cat::PropsInteraction::IRigidbodyConnectorService>()->BodyReleased().Remove(_released);
}

}  // namespace game::Locations::Bath::Props

ENGINE_REGISTER_COMPONENT(game::Locations::Bath::Props::RollbackPositionProps);
