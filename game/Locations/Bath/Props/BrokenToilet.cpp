/*
 * Runs a toilet that moves between broken and whole. A plunger reaches FixToilet, which plays the
 * pumping, switches the state to whole and calls SpawnPrize. Trash reaches TrashInteraction, whose
 * flight ends in FlushButtonClick, and that switches the state back to broken while the trash
 * reference is kept. The next SpawnPrize finds this reference and throws the trash out instead of
 * asking for a reward. ChangeToiletState keeps the flag, water, effect, details and meshes in
 * step, so later state changes belong there.
 */
#include "game/Locations/Bath/Props/BrokenToilet.h"

#include "engine/async/Wait.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/di/DiContainer.h"
#include "engine/json/FieldVisitor.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/Locations/Bath/Common/CustomizationPrize.h"
#include "game/Monetisation/Customization/ICustomizable.h"
#include "game/World/InteractableObjectsBase/StatableObject.h"
#include "game/World/InteractableObjectsBase/TemplateSpawner.h"

namespace game::Locations::Bath::Props {

using InteractableObjectsBase::EffectType;
using InteractableObjectsBase::ObjectType;
using InteractableObjectsBase::StatableObject;
using ObjectiveRewardSystem::ObjectiveType;
using ObjectiveRewardSystem::RewardType;

void BrokenToiletMeshData::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_filter));
    v(ENGINE_FIELD(_meshBroken));
    v(ENGINE_FIELD(_meshNormal));
}

// A missing filter or an empty mesh name leaves the present mesh alone, so an entry can be filled
// in for one direction only.
void BrokenToiletMeshData::Break() const {
    if (engine::MeshFilter* filter = _filter.Get(); filter && !_meshBroken.empty()) {
        filter->SetMeshByName(_meshBroken);
    }
}

void BrokenToiletMeshData::Fix() const {
    if (engine::MeshFilter* filter = _filter.Get(); filter && !_meshNormal.empty()) {
        filter->SetMeshByName(_meshNormal);
    }
}

void BrokenToilet::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_prizeInstantiatePoint));
    v(ENGINE_FIELD(_plungerPoint));
    v(ENGINE_FIELD(_finishPlungerPoint));
    v(ENGINE_FIELD(_prizePrefab));
    v(ENGINE_FIELD(_brokenDetails));
    v(ENGINE_FIELD(_meshesToChange));
    v(ENGINE_FIELD(_breakVFX));
    v(ENGINE_FIELD(_fixVFX));
    v(ENGINE_FIELD(_waterSplashFX));
    v(ENGINE_FIELD(_isBroken));
    v(ENGINE_FIELD(_forceTrashJump));
}

// The base step runs first, so the values set here are the ones that stay. Details and meshes are
// not touched; they switch in ChangeToiletState, so the scene has to start out with its broken
// look.
void BrokenToilet::StartStep() {
    Toilet::StartStep();
    _isWaterDirty = true;
    SetWaterState(true);
    _isLidOpened = true;
    _lidInteractable = true;
    SetInteractableEffect(EffectType::Dirt);
}

// Stops the trash flight, the plunger's approach and the pumping or finish sequence, so none of
// them goes on moving objects after the step.
void BrokenToilet::DestroyStep() {
    Toilet::DestroyStep();
    _paperTween.Kill(false);
    _plungerMoveTween.Kill(false);
    _sequence.Kill(false);
}

// Plunger and trash exclude each other: the plunger is accepted while broken, trash while whole,
// and both need an active step. Everything else follows the base toilet's rules.
bool BrokenToilet::IsInteractable(const StatableObject& object) const {
    if (object.GetObjectType() == ObjectType::ToiletPlunger) {
        return _isBroken && IsActive();
    }
    if (object.Trash()) {
        return !_isBroken && IsActive();
    }
    return Toilet::IsInteractable(object);
}

// Tests types in the same order as IsInteractable. FixToilet checks the broken flag again, but
// TrashInteraction doesn't, so callers should ask IsInteractable first.
void BrokenToilet::Interact(StatableObject& object) {
    if (object.GetObjectType() == ObjectType::ToiletPlunger) {
        FixToilet(engine::Ref<StatableObject>(&object)).Forget();
    } else if (object.Trash()) {
        TrashInteraction(object);
    } else {
        Toilet::Interact(object);
    }
}

void BrokenToilet::OnLidClick() {
    if (_isBroken) {
        return;
    }
    Toilet::OnLidClick();
}

// Has three outcomes: nothing while broken, the ordinary flush when no trash is held, and a clog
// when it is. TrashInteraction also calls it at the end of the flight, so thrown trash clogs the
// toilet without a press of the button.
engine::Task<> BrokenToilet::FlushButtonClick() {
    if (_isBroken) {
        co_return;
    }
    if (!_trashStatableObject) {
        co_await Toilet::FlushButtonClick();
        co_return;
    }
    // Awaited first, so the flush is seen before the water turns dirty and the break effect plays.
    // The trash reference is left set on purpose for the next repair.
    co_await FlushAnimation();
    ChangeToiletState(true);
    if (engine::ParticleSystem* vfx = _breakVFX.Get()) {
        vfx->Play();
    }
    engine::Log::Info("BrokenToilet {0}: clogged by flushed trash", Name());
}

// Applies one state to everything that shows it. True means dirty water, the dirt effect, visible
// broken details and broken meshes; false reverses each of these. Empty detail references are
// skipped.
void BrokenToilet::ChangeToiletState(bool isBroken) {
    _isWaterDirty = isBroken;
    SetWaterState(isBroken);
    _isBroken = isBroken;
    SetInteractableEffect(isBroken ? EffectType::Dirt : EffectType::Water);
    for (const auto& detail : _brokenDetails) {
        if (engine::GameObject* object = detail.Get()) {
            object->SetActive(isBroken);
        }
    }
    for (const auto& mesh : _meshesToChange) {
        isBroken ? mesh.Break() : mesh.Fix();
    }
}

// Does nothing on a whole toilet or without a plunger. The toilet counts as broken until the
// pumping has ended, so lid and flush stay blocked during the animation.
engine::Task<> BrokenToilet::FixToilet(engine::Ref<StatableObject> plunger) {
    if (!_isBroken || !plunger) {
        co_return;
    }
    if (auto* body = plunger->GetComponent<engine::Rigidbody>()) {
        // Keeps physics from moving the plunger while the tweens carry it.
        body->SetIsKinematic(true);
    }
    co_await PlungerAnimation(plunger->GetTransform());
    if (engine::ParticleSystem* vfx = _fixVFX.Get()) {
        vfx->Play();
    }
    // Has to come before SpawnPrize, so that the toilet is already whole when the prize or the old
    // trash appears.
    ChangeToiletState(false);
    engine::Log::Info("BrokenToilet {0}: repaired with the plunger", Name());
    SpawnPrize().Forget();
}

// Carries the plunger to the pumping point, pumps, then starts the move away. The first two parts
// are awaited but the last is not, so the repair takes effect while the plunger is still leaving.
engine::Task<> BrokenToilet::PlungerAnimation(engine::Transform& plunger) {
    // Both handles are reused below, so leftovers of an earlier repair are stopped before they can
    // pull at the plunger.
    _plungerMoveTween.Kill(false);
    _sequence.Kill(false);
    engine::Ref<engine::Collider> collider = plunger.GetComponent<engine::Collider>();
    if (collider) {
        // Off while the plunger is being moved; the callback at the end of the finish move turns
        // it on again.
        collider->SetEnabled(false);
    }
    engine::Transform* point = _plungerPoint.Get();
    if (!point) {
        // Without a set point the toilet's own position serves, so the animation still has a
        // target.
        point = &GetTransform();
    }
    const engine::CancellationToken token = DestroyToken();
    _plungerMoveTween = engine::Tweens::Move(plunger, point->Position(), PLUNGER_MOVE_SECONDS);
    co_await _plungerMoveTween.WithCancellation(token);
    engine::Vector3 down = point->Position();
    // With the point at y = 1 the stroke goes down to 0.7 and back to 1.
    down.y -= PUMP_DEPTH;
    _sequence = engine::Tweens::Sequence();
    _sequence.Append(engine::Tweens::Move(plunger, down, PUMP_SECONDS))
        .Append(engine::Tweens::Move(plunger, point->Position(), PUMP_SECONDS))
        .SetLoops(PUMP_LOOPS, engine::LoopType::Yoyo);
    co_await _sequence.WithCancellation(token);
    engine::Transform* finish = _finishPlungerPoint.Get();
    _sequence = engine::Tweens::Sequence();
    _sequence
        .Append(engine::Tweens::Move(plunger, finish ? finish->Position() : point->Position(),
                                     PLUNGER_FINISH_SECONDS))
        .AppendCallback([collider] {
            if (collider) {
                collider->SetEnabled(true);
            }
        });
}

// Picks what a repair gives, in this order: the trash that caused the clog, nothing without a
// reward service or during a cool-down, the service's reward once the objective has been used, and
// otherwise the first prize.
engine::Task<> BrokenToilet::SpawnPrize() {
    if (_trashStatableObject) {
        engine::Ref<engine::GameObject> trash(&_trashStatableObject->GetGameObject());
        // Cleared before the trash is thrown out, so the next flush is an ordinary one and the
        // next repair can give a prize again. The game object is taken out first because the
        // reference is gone afterwards.
        _trashStatableObject.Reset();
        AnimateTrash(trash, _trashScale).Forget();
        co_return;
    }
    auto rewards = Get<engine::Optional<ObjectiveRewardSystem::IRewardService>>();
    if (!rewards) {
        engine::Log::Warning("BrokenToilet {0}: no reward service; the repair gives no prize", Name());
        co_return;
    }
    if (rewards->CheckForCoolDown(ObjectiveType::BrokenToilet)) {
        co_return;
    }
    co_await engine::Delay(PRIZE_DELAY, DestroyToken());
    // Asked after the delay, so the choice rests on the objective's state at the moment of giving.
    if (rewards->IsObjectiveUsed(ObjectiveType::BrokenToilet)) {
        const ObjectiveRewardSystem::RewardData reward = rewards->GetReward(ObjectiveType::BrokenToilet);
        // Returning here leaves the objective unmarked for this repair, as nothing was given.
        if (reward.Type == RewardType::None) {
            co_return;
        }
        rewards->MarkAsUsed(ObjectiveType::BrokenToilet);
        // Trash leaves by the same path as flushed trash, with its own present scale since no
        // flight has shrunk it. A customisation item is presented as a prize.
        if (reward.Type == RewardType::Trash && reward.Reward) {
            AnimateTrash(engine::Ref<engine::GameObject>(reward.Reward),
                         reward.Reward->GetTransform().LocalScale())
                .Forget();
        } else if (reward.Type == RewardType::CustomizationItem && reward.Reward) {
            if (auto* item = reward.Reward->GetComponent<Customization::ICustomizable>()) {
                AnimateCustomizable(*item);
            }
        }
        co_return;
    }
    engine::GameObject* prize = InteractableObjectsBase::SpawnTemplate(
        _prizePrefab.Key(), {}, Get<engine::Optional<engine::DiContainer>>().get());
    auto* item = prize ? prize->GetComponent<Customization::ICustomizable>() : nullptr;
    if (!item) {
        engine::Log::Warning("BrokenToilet {0}: the first prize {1} is no customisation item", Name(),
                             _prizePrefab);
        co_return;
    }
    AnimateCustomizable(*item);
    // Marked after the item was found, so a template that fails to give a customisation item
    // doesn't use up the first prize.
    rewards->MarkAsUsed(ObjectiveType::BrokenToilet);
}

// Places the item at the prize point, or leaves its position alone when there is none, and turns
// it upright before presenting it. The optional services are passed on as they are, present or
// not.
void BrokenToilet::AnimateCustomizable(Customization::ICustomizable& item) {
    engine::Transform& transform = item.Transform();
    if (engine::Transform* point = _prizeInstantiatePoint.Get()) {
        transform.SetPosition(point->Position());
    }
    transform.SetRotation(engine::Quaternion::identity);
    Common::PresentCustomizationPrize(
        item, Get<engine::Optional<CameraRelated::Services::ICollectableObjectMovementService>>(),
        Get<engine::Optional<Customization::ICustomizationService>>(),
        Get<engine::Optional<RootNavigator>>());
}

// Sets scale and place first, waits, then restores the collider, applies the wet state and
// releases the body with a push. The trash is tested again after each wait because it may have
// gone meanwhile.
engine::Task<> BrokenToilet::AnimateTrash(engine::Ref<engine::GameObject> trash, engine::Vector3 scale) {
    if (!trash) {
        co_return;
    }
    engine::Transform& transform = trash->GetTransform();
    // Back at the size it had before its flight into the bowl, not at a unit scale its template may not have.
    transform.SetLocalScale(scale);
    if (engine::Transform* point = _prizeInstantiatePoint.Get()) {
        transform.SetPosition(point->Position());
    }
    engine::Ref<StatableObject> statable = trash->GetComponent<StatableObject>();
    const engine::CancellationToken token = DestroyToken();
    co_await engine::Delay(TRASH_SHOW_DELAY, token);
    if (!trash) {
        co_return;
    }
    if (auto* collider = trash->GetComponent<engine::Collider>()) {
        collider->SetEnabled(true);
    }
    auto applier = Get<engine::Optional<InteractableObjectsBase::IStateApplierService>>();
    if (statable && applier) {
        applier->ApplyByType(*statable, InteractableObjectsBase::StateType::Wet);
    }
    co_await engine::EndOfFrame(token);
    if (!trash) {
        co_return;
    }
    if (auto* body = trash->GetComponent<engine::Rigidbody>()) {
        body->SetIsKinematic(false);
        engine::Transform* point = _prizeInstantiatePoint.Get();
        // The prize point's forward gives the direction of the throw; without that point the
        // toilet's own forward is used.
        const engine::Vector3 forward = point ? point->Forward() : GetTransform().Forward();
        body->AddForce(forward * _forceTrashJump, engine::ForceMode::VelocityChange);
    }
    // Flushed trash was hidden at the end of its flight, so it has to be shown again here.
    trash->SetActive(true);
    engine::Log::Info("BrokenToilet {0}: {1} came back out, wet", Name(), trash->Name());
}

void BrokenToilet::TrashInteraction(StatableObject& trash) {
    _trashStatableObject = &trash;
    // Saved before the flight shrinks the object; read afterwards, it would give the reduced size,
    // and the trash would come back small.
    _trashScale = trash.GetTransform().LocalScale();
    // Prefers the collider the object names itself and looks for a component only if there is
    // none. It is off during the flight, so the trash doesn't bump into things on the way.
    if (engine::Collider* collider =
            trash.ObjectCollider() ? trash.ObjectCollider() : trash.GetComponent<engine::Collider>()) {
        collider->SetEnabled(false);
    }
    engine::Transform& transform = trash.GetTransform();
    engine::Transform* point = _prizeInstantiatePoint.Get();
    const engine::Vector3 target = point ? point->Position() : GetTransform().Position();
    const engine::Vector3 start = transform.Position();
    // The halfway point, lifted to make an arc: from (0, 0, 0) to (2, 1, 0) the middle is (1, 0.5,
    // 0), raised to (1, 3, 0).
    engine::Vector3 middle = (start + target) * 0.5f;
    middle.y += TRASH_FLIGHT_RISE;
    _paperTween.Kill(false);
    _paperTween = engine::Tweens::Sequence();
    engine::Ref<engine::GameObject> object(&trash.GetGameObject());
    _paperTween
        .Append(engine::Tweens::Path(transform, {start, middle, target}, TRASH_FLIGHT_SECONDS)
                    .SetEase(engine::Ease::InQuad))
        .Join(engine::Tweens::Scale(transform, TRASH_FLIGHT_SCALE, TRASH_FLIGHT_SECONDS))
        .OnComplete([this, object] {
            if (engine::ParticleSystem* splash = _waterSplashFX.Get()) {
                splash->Play();
            }
            if (object) {
                object->SetActive(false);
            }
            // The trash reference was set at the start, so this call takes the clogging branch as
            // long as the trash still exists.
            FlushButtonClick().Forget();
        })
        .SetLink(*this);
    engine::Log::Info("BrokenToilet {0}: {1} flies into the bowl", Name(), trash.Name());
}

}  // namespace game::Locations::Bath::Props

ENGINE_REGISTER_COMPONENT(game::Locations::Bath::Props::BrokenToilet);
