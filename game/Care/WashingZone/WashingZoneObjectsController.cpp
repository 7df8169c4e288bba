/*
 * Slides the table, the bucket and the soap shelf between their resting places and a spot
 * SIDE_OFFSET lower on z. Resting positions are recorded once and both directions compute their
 * targets from them, so interrupted slides add no drift. One _sequence is shared: each show or
 * hide kills the running slide before it starts its own. Both are coroutines that stop early when
 * their token is cancelled.
 */
#include "game/Care/WashingZone/WashingZoneObjectsController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/json/FieldVisitor.h"
#include "engine/tween/Tweens.h"
#include "game/Care/WashingZone/SoapContainer.h"

namespace game::WashingZone {

void WashingZoneObjectsController::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_table), engine::Required);
    v(ENGINE_FIELD(_bucket), engine::Required);
    v(ENGINE_FIELD(_soapContainer), engine::Required);
}

// The shelf moves through the soap container's own transform. Only the table and the bucket are
// ever switched off here; the shelf is just moved aside.
engine::Transform* WashingZoneObjectsController::Shelf() const {
    return _soapContainer ? &_soapContainer->GetTransform() : nullptr;
}

// Start, ShowObject and HideObjects all call this first, so positions are read before anything
// moves. Without the early return, a call in mid-slide would take an offset place for the resting
// one.
void WashingZoneObjectsController::Record() {
    if (_recorded) {
        return;
    }
    _recorded = true;
    if (_table) {
        _tablePos = _table->Position();
    }
    if (_bucket) {
        _bucketPos = _bucket->Position();
    }
    if (engine::Transform* shelf = Shelf()) {
        _SoapContainerPos = shelf->Position();
    }
}

void WashingZoneObjectsController::Start() {
    Record();
    for (engine::Transform* object : {_table.Get(), _bucket.Get()}) {
        if (object) {
            object->GetGameObject().SetActive(false);
        }
    }
}

engine::Task<> WashingZoneObjectsController::ShowObject(engine::CancellationToken token) {
    Record();
    if (_soapContainer) {
        _soapContainer->Show();
    }
    _sequence.Kill();
    for (engine::Transform* object : {_table.Get(), _bucket.Get()}) {
        if (object) {
            object->GetGameObject().SetActive(true);
        }
    }
    _sequence = engine::Tweens::Sequence();
    const std::pair<engine::Transform*, engine::Vector3> objects[] = {
        {_table.Get(), _tablePos}, {_bucket.Get(), _bucketPos}, {Shelf(), _SoapContainerPos}};
    for (const auto& [object, recorded] : objects) {
        if (!object) {
            continue;
        }
        // Jumps to the starting point first: a resting z of 0.3 starts at -1.7 and slides back to
        // 0.3. OutBack overshoots the target a little before it settles.
        object->SetPosition(engine::Vector3(recorded.x, recorded.y, recorded.z - SIDE_OFFSET));
        _sequence.Join(
            engine::Tweens::MoveZ(*object, recorded.z, ANIMATION_DURATION).SetEase(engine::Ease::OutBack));
    }
    // A local handle keeps this wait on its own slide, because another call may reassign _sequence
    // while this one is suspended.
    const engine::Sequence slide = _sequence;
    co_await slide.WithCancellation(token).NoThrow();
    if (token.IsCancellationRequested()) {
        co_return;
    }
    for (const auto& [object, recorded] : objects) {
        if (object) {
            object->SetPosition(recorded);
        }
    }
}

engine::Task<> WashingZoneObjectsController::HideObjects(bool withAnimation,
                                                         engine::CancellationToken token) {
    Record();
    _sequence.Kill();
    if (withAnimation) {
        _sequence = engine::Tweens::Sequence();
        const std::pair<engine::Transform*, engine::Vector3> objects[] = {
            {_table.Get(), _tablePos}, {_bucket.Get(), _bucketPos}, {Shelf(), _SoapContainerPos}};
        for (const auto& [object, recorded] : objects) {
            if (object) {
                _sequence.Join(engine::Tweens::MoveZ(*object, recorded.z - SIDE_OFFSET, ANIMATION_DURATION));
            }
        }
        const engine::Sequence slide = _sequence;
        const engine::WaitStatus status = co_await slide.WithCancellation(token).NoThrow();
        // A cancelled hide must not reach the loop below, or it could switch off objects that a
        // newer ShowObject has just made active.
        if (status == engine::WaitStatus::Canceled || token.IsCancellationRequested()) {
            co_return;
        }
    }
    // Without animation this is reached directly: the table and the bucket vanish at once, the
    // shelf stays where it is and the token is not consulted.
    for (engine::Transform* object : {_table.Get(), _bucket.Get()}) {
        if (object) {
            object->GetGameObject().SetActive(false);
        }
    }
}

void WashingZoneObjectsController::OnDestroy() {
    _sequence.Kill();
}

}  // namespace game::WashingZone

ENGINE_REGISTER_COMPONENT(game::WashingZone::WashingZoneObjectsController);
