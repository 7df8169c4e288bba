/*
 * Lets the player pick up a soap lying in the world once. Awake takes the object's id and hides
 * the object if the restore service already reports that id; otherwise a click adds one soap to
 * the stock and starts the flight, which ends by destroying the object. Both paths set _pickedUp,
 * which blocks a second grant. OnDestroy drops the click subscription and stops a flight still
 * under way.
 */
#include "game/Care/WashingZone/SoapCollectable.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "engine/tween/Tweens.h"
#include "game/World/GameLocations/WorldObject.h"

namespace game::WashingZone {

void SoapCollectable::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_soapType));
}

void SoapCollectable::Awake() {
    if (auto* worldObject = GetComponent<GameLocations::WorldObject>()) {
        _id = worldObject->Id();
    }
    if (_id.empty()) {
        engine::Log::Warning("SoapCollectable: {0} has no world object id; its pick-up is not remembered",
                             Name());
    }
    auto restore = Get<ObjectsRestore::IObjectsRestoreService>();
    if (restore && restore->ItemProcessing(_id)) {
        _pickedUp = true;
        GetGameObject().SetActive(false);
    }
    _clickable.Reset(GetComponent<Cat::PropsInteraction::ClickableObject>());
    if (_clickable) {
        _clickable->OnClick().Add(this, &SoapCollectable::OnClick);
    }
}

void SoapCollectable::OnClick() {
    if (_pickedUp) {
        return;
    }
    // The stock is looked up before _pickedUp is set, so a tap that finds no stock changes nothing
    // and a later tap can still succeed.
    auto repository = Get<IWashingRepository>();
    if (!repository) {
        engine::Log::Warning("SoapCollectable: {0} has no soap stock to add to", Name());
        return;
    }
    _pickedUp = true;
    // A soap without an id is still granted; it just leaves no record, so it can be picked up
    // again the next time it is loaded.
    if (auto restore = Get<ObjectsRestore::IObjectsRestoreService>(); restore && !_id.empty()) {
        restore->ProcessObject(_id);
    }
    repository->AddSoap(_soapType, 1);
    engine::Log::Info("SoapCollectable: {0} picked up, one {1} soap added", _id, ToString(_soapType));
    if (_cts) {
        _cts->Cancel();
        _cts->Dispose();
    }
    _cts.emplace();
    Fly(_cts->Token()).Forget();
}

engine::Task<> SoapCollectable::Fly(engine::CancellationToken token) {
    _sequence.Kill();
    engine::Transform& transform = GetTransform();
    _sequence = engine::Tweens::Sequence();
    _sequence.Append(engine::Tweens::PunchScale(transform, transform.LocalScale() * 2.0f, 0.3f, 2, 1.0f));
    _sequence.Append(
        engine::Tweens::LocalMove(transform, engine::Vector3(0, 50, 0), 2.0f).SetEase(engine::Ease::Flash));
    // The punch plays before the move, as both are appended. OnDestroy cancels this wait while the
    // object is already going away, so a cancelled flight must return without touching it.
    const engine::WaitStatus status = co_await _sequence.WithCancellation(token).NoThrow();
    if (status == engine::WaitStatus::Canceled) {
        co_return;
    }
    engine::Object::Destroy(GetGameObject());
}

void SoapCollectable::OnDestroy() {
    if (_clickable) {
        _clickable->OnClick().Remove(this, &SoapCollectable::OnClick);
    }
    _sequence.Kill();
    if (_cts) {
        _cts->Cancel();
        _cts->Dispose();
        _cts.reset();
    }
}

}  // namespace game::WashingZone

ENGINE_REGISTER_COMPONENT(game::WashingZone::SoapCollectable);
