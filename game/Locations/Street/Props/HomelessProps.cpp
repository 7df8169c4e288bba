/*
 * Decides at the start whether the homeless man is there, answers taps on him or his pallet, and
 * trades food for a prize. Start loads the saved flags, subscribes both clickables to one handler
 * and rolls for his appearance. A tap then plays his reaction if he is shown and otherwise moves
 * the pallet; both share one busy flag. Food goes through Interact into a cancellable wait, after
 * which DropPrize gives the fixed first prize or a drawn one. While the pallet is up and the key
 * was not yet taken, a listener waits for the key and lowers the pallet again.
 */
#include "game/Locations/Street/Props/HomelessProps.h"

#include "engine/anim/Animator.h"
#include "engine/async/Wait.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/EnumNames.h"
#include "engine/json/FieldVisitor.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/Core/Services/RemoteConfig/RemoteKeys.h"
#include "game/Locations/Bath/Common/CustomizationPrize.h"
#include "game/Monetisation/Customization/ICustomizable.h"
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"
#include "game/World/CollectableCreator/ICollectable.h"
#include "game/World/InteractableObjectsBase/IControlDestroy.h"
#include "game/World/InteractableObjectsBase/StatableObject.h"
#include "game/World/InteractableObjectsBase/TemplateSpawner.h"

namespace game::Locations::Street::Props {

using Core::Services::RemoteConfig::RemoteKeys;
using InteractableObjectsBase::ObjectType;
using InteractableObjectsBase::StatableObject;
using InteractableObjectsBase::StateType;
using ObjectiveRewardSystem::ObjectiveType;
using ObjectiveRewardSystem::RewardType;

void HomelessProps::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_homelessAnimator), engine::Required);
    v(ENGINE_FIELD(_homelessClickableObject), engine::Required);
    v(ENGINE_FIELD(_palletClickableObject), engine::Required);
    v(ENGINE_FIELD(_keyGlowFX));
    v(ENGINE_FIELD(_palletPivotTransform), engine::Required);
    v(ENGINE_FIELD(_needPalletEulerAngle));
    v(ENGINE_FIELD(_objectsSpawnPoint), engine::Required);
    v(ENGINE_FIELD(_firstPrize));
    v(ENGINE_FIELD(_sleepParticles));
}

void HomelessProps::Construct() {
    _interactHash = engine::Animator::StringToHash(INTERACT_TRIGGER);
    _happyHash = engine::Animator::StringToHash(HAPPY_TRIGGER);
}

void HomelessProps::Start() {
    auto& saving = *Get<Core::Services::Saving::ISavingService>();
    _prizePresented = saving.GetPackage<bool>(HOMELESS_PRIZE_PRESENTED, false);
    _isKeyPicked = saving.GetPackage<bool>(KEY_PICKED_SAVE_KEY, false);
    if (auto* clickable = _homelessClickableObject.Get()) {
        _homelessClick = clickable->OnClick().Add(this, &HomelessProps::HandleTap);
    }
    if (auto* clickable = _palletClickableObject.Get()) {
        _palletClick = clickable->OnClick().Add(this, &HomelessProps::HandleTap);
    }
    // The flag is saved, so once the key was taken the glow stays off at later starts too.
    if (!(_isKeyPicked && _isKeyPicked->Item())) {
        if (engine::ParticleSystem* glow = _keyGlowFX.Get()) {
            glow->Play();
        }
    }
    if (engine::Transform* pivot = _palletPivotTransform.Get()) {
        // Read before a tap can move the pallet, since lowering it turns it back to exactly this
        // angle.
        _startPalletEulerAngle = pivot->LocalEulerAngles();
    }
    TryShowHomeless();
}

void HomelessProps::TryShowHomeless() {
    auto& rewards = *Get<ObjectiveRewardSystem::IRewardService>();
    // The cooldown comes first, so no roll is made while the objective rests.
    if (rewards.CheckForCoolDown(ObjectiveType::Homeless)) {
        engine::Log::Info("HomelessProps: his objective rests; he is away");
        return;
    }
    const auto p = static_cast<float>(Get<Core::Services::RemoteConfig::IRemoteConfigService>()->Get(
        RemoteKeys::ProbabilityAppearingHomeless));
    const int roll = engine::Random::Range(0, 100);
    // The comparison is strict: at 0 percent even a roll of 0 keeps him away, and at 30 a roll of
    // 29 shows him while 30 does not.
    if (!(static_cast<float>(roll) < p)) {
        engine::Log::Info("HomelessProps: roll {0} against {1}%; he is away", roll, p);
        return;
    }
    engine::Log::Info("HomelessProps: roll {0} against {1}%; he sleeps by his pallet", roll, p);
    if (engine::Animator* animator = _homelessAnimator.Get()) {
        animator->GetGameObject().SetActive(true);
    }
    // Set only after both early returns. It decides whether food is accepted and which of the two
    // reactions a tap gets.
    _isHomelessShowed = true;
}

bool HomelessProps::IsInteractable(const StatableObject& object) const {
    return _isHomelessShowed && object.Edible() && object.CurrentState() == StateType::Blank;
}

void HomelessProps::Interact(StatableObject& object) {
    // The condition is tested again here, so a call with an unsuitable object neither destroys it
    // nor starts a prize.
    if (!IsInteractable(object)) {
        return;
    }
    engine::GameObject& food = object.GetGameObject();
    if (auto* savable = food.GetComponent<InteractableObjectsBase::IControlDestroy>()) {
        // Set before Destroy, so the component already has the flag when its object goes.
        savable->SetControlDestroy(true);
    }
    engine::Log::Info("HomelessProps: he eats {0}", food.Name());
    engine::Object::Destroy(food);
    // More food during the wait cancels the earlier one, so two quick meals give one prize, a full
    // HAPPY_ANIMATION_DELAY after the second.
    if (_cts) {
        _cts->Cancel();
    }
    _cts = std::make_unique<engine::CancellationTokenSource>();
    DropPrize(_cts->Token()).Forget();
}

engine::Task<> HomelessProps::DropPrize(engine::CancellationToken token) {
    if (engine::ParticleSystem* sleep = _sleepParticles.Get()) {
        sleep->GetGameObject().SetActive(false);
    }
    if (engine::Animator* animator = _homelessAnimator.Get()) {
        animator->SetTrigger(_happyHash);
    }
    // NoThrow hands a cancellation back as a status, so this task, which nobody awaits, ends with
    // a plain return instead of an exception.
    const engine::WaitStatus status = co_await engine::Delay(HAPPY_ANIMATION_DELAY, token).NoThrow();
    if (status != engine::WaitStatus::Completed) {
        co_return;  // more food came (its own wait gives the prize), or he is gone: no prize here
    }
    // Only a wait that ran to its end brings the sleep effect back; one replaced by more food
    // leaves it hidden for the newer wait.
    if (engine::ParticleSystem* sleep = _sleepParticles.Get()) {
        sleep->GetGameObject().SetActive(true);
    }
    engine::Transform& point = _objectsSpawnPoint.Get() ? *_objectsSpawnPoint.Get() : GetTransform();
    // GiveFirstPrize marks the objective as used, so the fixed prize is given once and the next
    // meal takes the other branch.
    if (!Get<ObjectiveRewardSystem::IRewardService>()->IsObjectiveUsed(ObjectiveType::Homeless)) {
        GiveFirstPrize(point);
    } else {
        GiveDrawnPrize(point);
    }
    if (_prizePresented) {
        _prizePresented->SetItem(true);
    }
}

void HomelessProps::GiveFirstPrize(engine::Transform& point) {
    auto& rewards = *Get<ObjectiveRewardSystem::IRewardService>();
    engine::InstantiateParams params;
    params.parent = &point;
    engine::GameObject* prize = InteractableObjectsBase::SpawnTemplate(
        _firstPrize.Key(), params, Get<engine::Optional<engine::DiContainer>>().get());
    if (prize) {
        prize->GetTransform().SetLocalPosition(engine::Vector3::zero);
        engine::Log::Info("HomelessProps: his first prize {0}", _firstPrize);
        Present(*prize);
    } else {
        engine::Log::Warning("HomelessProps: the first prize \"{0}\" is no template; he gives nothing",
                             _firstPrize);
    }
    // Marked even when the template was not found, so the next meal leads to a draw and does not
    // try the same key again.
    rewards.MarkAsUsed(ObjectiveType::Homeless);
}

void HomelessProps::GiveDrawnPrize(engine::Transform& point) {
    auto& rewards = *Get<ObjectiveRewardSystem::IRewardService>();
    // The reward is fetched before the objective is marked, so the draw is made on its state from
    // before this use.
    const ObjectiveRewardSystem::RewardData reward = rewards.GetReward(ObjectiveType::Homeless);
    rewards.MarkAsUsed(ObjectiveType::Homeless);
    engine::Log::Info("HomelessProps: his prize is a draw of {0}", engine::EnumToString(reward.Type));
    // Only these two types bring an object to place by him. For another type, or without an
    // object, nothing is placed or presented here.
    if ((reward.Type == RewardType::Trash || reward.Type == RewardType::CustomizationItem) && reward.Reward) {
        engine::Transform& transform = reward.Reward->GetTransform();
        transform.SetParent(&point);
        transform.SetLocalPosition(engine::Vector3::zero);
        // Shown only once it is attached and moved, so it does not appear for a moment in its old
        // place.
        reward.Reward->SetActive(true);
        Present(*reward.Reward);
    }
}

void HomelessProps::Present(engine::GameObject& prize) {
    // The customization test comes first and returns, so a prize that is also collectable is not
    // put into the inventory as well.
    if (auto* item = prize.GetComponent<Customization::ICustomizable>()) {
        Bath::Common::PresentCustomizationPrize(
            *item, Get<engine::Optional<CameraRelated::Services::ICollectableObjectMovementService>>(),
            Get<engine::Optional<Customization::ICustomizationService>>(), Get<Navigator>());
        return;
    }
    if (auto* collectable = prize.GetComponent<CollectableCreator::ICollectable>()) {
        const auto& inventory = Get<engine::Optional<Inventory::IInventoryService>>();
        // Without an inventory service, or when it refuses the item, the prize simply stays at the
        // spawn point.
        if (!inventory || !inventory->TryAddItem(*collectable, true, true)) {
            engine::Log::Info("HomelessProps: the inventory is full; {0} stays by him", prize.Name());
        }
    }
}

void HomelessProps::HandleTap() {
    // Taps that come during a reaction or a pallet move are dropped, not queued.
    if (_isInteracting) {
        return;
    }
    if (_isHomelessShowed) {
        TapReaction().Forget();
    } else {
        PalletInteract().Forget();
    }
}

engine::Task<> HomelessProps::TapReaction() {
    _isInteracting = true;
    if (engine::Animator* animator = _homelessAnimator.Get()) {
        animator->SetTrigger(_interactHash);
    }
    const engine::WaitStatus status =
        co_await engine::Delay(INTERACT_ANIM_DURATION, DestroyToken()).NoThrow();
    if (status != engine::WaitStatus::Completed) {
        co_return;  // he is gone with his street
    }
    _isInteracting = false;
}

engine::Task<> HomelessProps::PalletInteract() {
    _isInteracting = true;
    const bool lifting = !_isPalletUpped;
    // Flipped when the move starts, so the flag tells where the pallet is heading and not whether
    // it has arrived.
    _isPalletUpped = lifting;
    // The key is listened for only while the pallet is up and the key was not yet taken; going
    // down ends the listening in either case.
    if (lifting && !(_isKeyPicked && _isKeyPicked->Item())) {
        AddKeyListener();
    } else if (!lifting) {
        RemoveKeyListener();
    }
    engine::Transform* pivot = _palletPivotTransform.Get();
    if (!pivot) {
        // The busy flag has to be cleared on this path too, or every later tap would be ignored.
        _isInteracting = false;
        co_return;
    }
    engine::Log::Info("HomelessProps: the pallet goes {0}", lifting ? "up" : "down");
    _tween = engine::Tweens::LocalRotate(*pivot, lifting ? _needPalletEulerAngle : _startPalletEulerAngle,
                                         PALLET_SECONDS);
    // Going up, OutBack swings slightly past the target and settles; going down, InQuint starts
    // slowly and then drops fast.
    _tween.SetEase(lifting ? engine::Ease::OutBack : engine::Ease::InQuint);
    const engine::WaitStatus status = co_await _tween.WithCancellation(DestroyToken()).NoThrow();
    if (status != engine::WaitStatus::Completed) {
        co_return;
    }
    _isInteracting = false;
}

void HomelessProps::AddKeyListener() {
    // A valid handle means the listener is already on. Adding it again would overwrite the only
    // handle to the first subscription and run Connect twice for one key.
    if (_keyListener.IsValid()) {
        return;
    }
    _keyListener = Get<Cat::PropsInteraction::IRigidbodyConnectorService>()->BodyConnected().Add(
        this, &HomelessProps::Connect);
}

void HomelessProps::RemoveKeyListener() {
    if (!_keyListener.IsValid()) {
        return;
    }
    Get<Cat::PropsInteraction::IRigidbodyConnectorService>()->BodyConnected().Remove(_keyListener);
    // Cleared so that the next lift can subscribe again and a repeated removal does nothing.
    _keyListener = {};
}

void HomelessProps::Connect(engine::Rigidbody* body) {
    auto* statable = body ? body->GetGameObject().GetComponent<StatableObject>() : nullptr;
    // Pick-ups of other bodies arrive here too; a null body, one without a StatableObject or one
    // of another type is ignored.
    if (!statable || statable->GetObjectType() != ObjectType::Key) {
        return;
    }
    engine::Log::Info("HomelessProps: the key is picked up");
    if (_isKeyPicked) {
        _isKeyPicked->SetItem(true);
    }
    if (engine::ParticleSystem* glow = _keyGlowFX.Get()) {
        glow->Stop();
    }
    // The listener is on only while the pallet counts as up, so this call lowers it, and lowering
    // removes the listener.
    PalletInteract().Forget();
}

void HomelessProps::OnDestroy() {
    if (_cts) {
        // Cancelling before the source is dropped ends a pending DropPrize at its wait, so no
        // prize is spawned under an object that is going away.
        _cts->Cancel();
        _cts->Dispose();
        _cts.reset();
    }
    if (auto* clickable = _homelessClickableObject.Get()) {
        clickable->OnClick().Remove(_homelessClick);
    }
    if (auto* clickable = _palletClickableObject.Get()) {
        clickable->OnClick().Remove(_palletClick);
    }
    RemoveKeyListener();
    _tween.Kill();
}

}  // namespace game::Locations::Street::Props

ENGINE_REGISTER_COMPONENT(game::Locations::Street::Props::HomelessProps);
