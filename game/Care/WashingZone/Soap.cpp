/*
 * Moves a held soap, lathers the regions its trigger enters and slides it home on release. Pick
 * switches the lathering trigger on and Release switches it off, so touching a region counts while
 * the soap is held. SetData supplies the kind, mesh and colour that Lather passes on, so it
 * belongs before the first pick. Pick and Release both keep their tweens in _sequence.
 */
#include "game/Care/WashingZone/Soap.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/json/FieldVisitor.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/Care/WashingZone/BubbleContainer.h"

namespace game::WashingZone {

void Soap::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_collider), engine::Required);
    v(ENGINE_FIELD(_soapingCollider), engine::Required);
    v(ENGINE_FIELD(_model), engine::Required);
    v(ENGINE_FIELD(_targetAngle));
    v(ENGINE_FIELD(_enableRotation));
}

void Soap::Awake() {
    if (_soapingCollider) {
        _trigger = _soapingCollider->TriggerEnter().Add([this](engine::Collider& other) { Lather(other); });
        _soapingCollider->SetEnabled(false);
    }
}

void Soap::Start() {
    if (_model) {
        engine::Vector3 euler = _model->EulerAngles();
        // Brings each angle into the range from 0 up to but not including 360, so -90 is kept as
        // 270 and 360 as 0; Release turns the model back to this rotation.
        for (float* angle : {&euler.x, &euler.y, &euler.z}) {
            while (*angle < 0) {
                *angle += 360.0f;
            }
            while (*angle >= 360.0f) {
                *angle -= 360.0f;
            }
        }
        _defaultModelRotation = euler;
    }
}

void Soap::SetData(const SoapConfigData& data) {
    _data = data;
    if (_model) {
        for (engine::MeshRenderer* renderer :
             _model->GetGameObject().GetComponentsInChildren<engine::MeshRenderer>(true)) {
            renderer->GetMaterial().SetColor(data.PaintMaterial);
        }
    }
}

void Soap::ChangeInteraction(bool state) {
    if (_collider) {
        _collider->SetEnabled(state);
    }
}

void Soap::Pick() {
    if (_soapingCollider) {
        _soapingCollider->SetEnabled(true);
    }
    if (_enableRotation && _model) {
        _sequence.Kill();
        _sequence = engine::Tweens::Sequence();
        _sequence.Append(engine::Tweens::Rotate(*_model, _targetAngle, 0.25f));
    }
}

void Soap::MovePosition(const engine::Vector3& p) {
    GetTransform().SetPosition(engine::Vector3(p.x, p.y, p.z + MoveZOffset));
}

engine::Vector3 Soap::GetPosition() {
    return GetTransform().Position();
}

engine::Task<> Soap::Release() {
    if (_soapingCollider) {
        _soapingCollider->SetEnabled(false);
    }
    _sequence.Kill();
    _sequence = engine::Tweens::Sequence();
    // Local zero is the origin of the soap's parent; the joined rotation runs during the same 0.25
    // s.
    _sequence.Append(engine::Tweens::LocalMove(GetTransform(), engine::Vector3::zero, ReturnSpeed));
    if (_enableRotation && _model) {
        _sequence.Join(engine::Tweens::Rotate(*_model, _defaultModelRotation, ReturnSpeed));
    }
    // Awaits a copy, as Pick or another Release can replace _sequence while this one is suspended.
    const engine::Sequence back = _sequence;
    const engine::WaitStatus status = co_await back.WithCancellation(DestroyToken()).NoThrow();
    // Cancellation comes from the soap's destroy token, so the method leaves before it touches
    // members or raises OnUse.
    if (status == engine::WaitStatus::Canceled) {
        co_return;
    }
    _sequence = engine::Sequence();
    _onUse.Raise(_data.Type);
}

void Soap::Lather(engine::Collider& other) {
    BubbleContainer* region = other.GetGameObject().GetComponent<BubbleContainer>();
    if (!region) {
        return;
    }
    // False covers two cases: an unlathered region, which gets mesh and colour before its bubbles
    // show, and one lathered with the same kind, where both are set again and ShowBubbles returns
    // at once.
    if (!region->TryOverrideSoapBubble(_data)) {
        if (!_data.BubbleMesh.empty()) {
            region->SetBubbleMesh(_data.BubbleMesh);
        }
        region->SetBubbleColor(_data.PaintMaterial);
        region->ShowBubbles(_data.Type);
    }
}

void Soap::OnDestroy() {
    if (_trigger && _soapingCollider) {
        _soapingCollider->TriggerEnter().Remove(*_trigger);
    }
    _sequence.Kill();
}

}  // namespace game::WashingZone

ENGINE_REGISTER_COMPONENT(game::WashingZone::Soap);
