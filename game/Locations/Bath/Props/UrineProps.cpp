/*
 * Cleans a dirt prop made of several pieces, either by a broom led from piece to piece or by
 * another prop that takes the dirt's effect. Interact picks the path: the broom path uses the prop
 * up, registers it for restore and then sweeps in order, while the other path makes the pieces
 * vanish and leaves the prop usable. Both paths end in PlayAnimation, which runs the chosen vanish
 * and switches the piece off. The vanish sequence is one shared member, so starting a piece cuts
 * short the one before it. On start the prop asks the restore service whether it is still swept.
 */
#include "game/Locations/Bath/Props/UrineProps.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/Locations/Bath/Props/Broom.h"
#include "game/World/InteractableObjectsBase/StatableObject.h"

namespace game::Locations::Bath::Props {

using InteractableObjectsBase::ObjectType;
using InteractableObjectsBase::StatableObject;

void UrineProps::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_cleaningObjectTransforms));
    v(ENGINE_FIELD(_finishBroomPoint));
    v(ENGINE_FIELD(_playDustVFX));
    v(ENGINE_FIELD(_animationType));
    v(ENGINE_FIELD(_changeObjectsState));
}

void UrineProps::Start() {
    StartStep();
}

void UrineProps::OnDestroy() {
    DestroyStep();
}

// TryRestoreObject is reached only when the service is still processing this id. If it refuses,
// the prop starts as already swept: its pieces are off and it accepts nothing.
void UrineProps::StartStep() {
    ObjectsRestore::IObjectsRestoreService& restore = Restore();
    if (restore.ItemProcessing(ID()) && !restore.TryRestoreObject(ID())) {
        for (const auto& piece : _cleaningObjectTransforms) {
            if (engine::Transform* transform = piece.Get()) {
                transform->GetGameObject().SetActive(false);
            }
        }
        _canActivate = false;
    }
}

void UrineProps::DestroyStep() {
    _cleaningObjectSequence.Kill(false);
    _broomCleaningSequence.Kill(false);
}

// _canActivate gates the broom as well as the props the base class accepts, so a swept prop
// refuses both.
bool UrineProps::IsInteractable(const StatableObject& object) const {
    if (object.GetObjectType() == ObjectType::Broom || InteractableObject::IsInteractable(object)) {
        return _canActivate;
    }
    return false;
}

void UrineProps::Interact(StatableObject& object) {
    if (object.GetObjectType() == ObjectType::Broom) {
        // The sweep runs detached, and Interact returns at its first wait. The broom never reaches
        // the base Interact, so it does not take the dirt's effect here.
        BroomUrine(engine::Ref<Broom>(object.GetComponent<Broom>())).Forget();
        return;
    }
    if (_changeObjectsState) {
        InteractableObject::Interact(object);
        ClearUrineProps();
    }
}

// No piece is awaited before the next one starts. Each start kills the shared sequence, which lets
// the previous piece's wait end and switch that piece off at once. With three pieces, the first
// two vanish immediately and the third plays its full animation.
ObjectType UrineProps::ClearUrineProps() {
    for (const auto& piece : _cleaningObjectTransforms) {
        PlayAnimation(piece).Forget();
    }
    return Type();
}

engine::Task<> UrineProps::BroomUrine(engine::Ref<Broom> broom) {
    if (!_canActivate) {
        co_return;
    }
    if (!broom) {
        engine::Log::Warning("UrineProps {0}: the held broom has no Broom component", Name());
        co_return;
    }
    // Cleared before the first wait, so a second call during the sweep ends at the check above.
    // Registration also comes before the sweep: if the broom is destroyed halfway, the prop still
    // counts as swept.
    _canActivate = false;
    Restore().ProcessObject(ObjectsRestore::ObjectProcessingData{ID(), Type(), UpdateType()});
    engine::Log::Info("UrineProps {0}: swept, registered for restore", ID());
    if (auto* body = broom->GetComponent<engine::Rigidbody>()) {
        // Physics must not pull at the broom while tweens move it. The body stays kinematic after
        // the sweep as well.
        body->SetIsKinematic(true);
    }
    co_await BroomAnimation(broom);
}

engine::Task<> UrineProps::BroomAnimation(engine::Ref<Broom> broom) {
    const engine::CancellationToken token = DestroyToken();
    for (const auto& piece : _cleaningObjectTransforms) {
        if (!broom || !piece) {
            co_return;
        }
        engine::Transform& transform = broom->GetTransform();
        _broomCleaningSequence.Kill(false);
        _broomCleaningSequence = engine::Tweens::Sequence();
        _broomCleaningSequence
            .Append(engine::Tweens::Move(transform,
                                         piece->Position() + engine::Vector3::up * broom->OffsetFromFloor(),
                                         BROOM_MOVE_SECONDS))
            .Join(engine::Tweens::Rotate(transform, engine::Vector3::zero, BROOM_MOVE_SECONDS));
        co_await _broomCleaningSequence.WithCancellation(token);
        if (!broom) {
            co_return;
        }
        if (_playDustVFX) {
            broom->PlayDustParticles(true);
        }
        // The broom's motion is not awaited; it plays beside the vanish, and the wait for
        // PlayAnimation decides when it is stopped.
        broom->PlayCleanAnimation().Forget();
        engine::Log::Info("UrineProps {0}: sweeping {1}", ID(), piece ? piece->GetGameObject().Name() : "");
        co_await PlayAnimation(piece);
        if (!broom) {
            co_return;
        }
        broom->StopCleanAnimation();
        if (_playDustVFX) {
            broom->StopDustParticles();
        }
    }
    // Without a finish point the broom stays at the last piece. The closing move is not awaited,
    // so the task ends while the tween is running; DestroyStep can still kill it.
    engine::Transform* finish = _finishBroomPoint.Get();
    if (!broom || !finish) {
        co_return;
    }
    engine::Transform& transform = broom->GetTransform();
    _broomCleaningSequence.Kill(false);
    _broomCleaningSequence = engine::Tweens::Sequence();
    _broomCleaningSequence
        .Append(engine::Tweens::Move(transform,
                                     finish->Position() + engine::Vector3::up * broom->OffsetFromFloor(),
                                     BROOM_MOVE_SECONDS))
        .Join(engine::Tweens::Rotate(transform, finish->EulerAngles(), BROOM_MOVE_SECONDS));
}

engine::Task<> UrineProps::PlayAnimation(engine::Ref<engine::Transform> piece) {
    switch (_animationType) {
        case DirtPropsAnimationType::Scale:
            co_await PlayScaleAnimation(piece);
            break;
        case DirtPropsAnimationType::DecreaseGradually:
            co_await PlayDecreaseAnimation(piece);
            break;
    }
}

engine::Task<> UrineProps::PlayScaleAnimation(engine::Ref<engine::Transform> piece) {
    _cleaningObjectSequence.Kill(false);
    if (!piece) {
        co_return;
    }
    _cleaningObjectSequence = engine::Tweens::Sequence();
    // The target is an absolute scale of 0.01, whatever size the piece started with; switching the
    // piece off afterwards removes the remaining speck.
    _cleaningObjectSequence.Append(
        engine::Tweens::Scale(*piece, engine::Vector3::one * 0.01f, SCALE_SECONDS));
    co_await _cleaningObjectSequence.WithCancellation(DestroyToken());
    if (piece) {
        piece->GetGameObject().SetActive(false);
    }
}

engine::Task<> UrineProps::PlayDecreaseAnimation(engine::Ref<engine::Transform> piece) {
    _cleaningObjectSequence.Kill(false);
    if (!piece) {
        co_return;
    }
    // Position and scale are read once, before any step runs, so each offset counts from the start
    // and not from the previous step. A piece at (1, 0, 2) with scale 1 goes to (0.8, 0, 2.2) at
    // 0.65, then (1.1, 0, 2.3) at 0.35, then back to (1, 0, 2) at 0.
    const engine::Vector3 p = piece->LocalPosition();
    const engine::Vector3 s = piece->LocalScale();
    _cleaningObjectSequence = engine::Tweens::Sequence();
    DecreaseAnimationIteration(*piece, {p.x - 0.2f, p.y, p.z + 0.2f}, s * 0.65f);
    DecreaseAnimationIteration(*piece, {p.x + 0.1f, p.y, p.z + 0.3f}, s * 0.35f);
    DecreaseAnimationIteration(*piece, p, engine::Vector3::zero);
    co_await _cleaningObjectSequence.WithCancellation(DestroyToken());
    if (piece) {
        piece->GetGameObject().SetActive(false);
    }
}

void UrineProps::DecreaseAnimationIteration(engine::Transform& piece, const engine::Vector3& position,
                                            const engine::Vector3& scale) {
    _cleaningObjectSequence
        .Append(engine::Tweens::Scale(piece, scale, STEP_SECONDS).SetEase(engine::Ease::InOutBack))
        .Join(engine::Tweens::LocalMove(piece, position, STEP_SECONDS))
        .AppendInterval(STEP_SECONDS);
}

}  // namespace game::Locations::Bath::Props

ENGINE_REGISTER_COMPONENT(game::Locations::Bath::Props::UrineProps);
