/*
 * Turns the release of a shovel over a sand heap into a timed sequence that ends in a prize. Start
 * decides whether the heap is ready, idle or already dug out; Interact closes it and launches
 * LaunchDigging, which awaits PlayAnimation, deals with the shovel and calls CreateReward, and
 * that passes a prize object to SpawnPrize. _canActivate guards the chain: it is cleared before
 * the dig and not set again, so one Spot serves one dig. Later steps dereference the optional
 * services unchecked because Start leaves the flag true only when the four it tests are present.
 */
#include "game/Locations/Street/Props/Spot.h"

#include <memory>

#include "engine/anim/SkinnedMeshRenderer.h"
#include "engine/async/InvokeAfter.h"
#include "engine/async/Wait.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/di/DiContainer.h"
#include "engine/json/FieldVisitor.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/Hud/UI/Root/Screens/RewardsScreen/RewardsScreen.h"
#include "game/Locations/Street/Props/Shovel.h"
#include "game/Monetisation/Customization/ICustomizable.h"
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"
#include "game/World/CollectableCreator/ICollectable.h"
#include "game/World/InteractableObjectsBase/StatableObject.h"
#include "game/World/InteractableObjectsBase/TemplateSpawner.h"

namespace game::Locations::Street::Props {

using InteractableObjectsBase::ObjectType;
using ObjectiveRewardSystem::ObjectiveType;
using ObjectiveRewardSystem::RewardType;
using RootNavigator =
    engine::Optional<engine::Id<Navigation::Stack::StackNavigator, "RootHorizontalStackNavigator">>;

void Spot::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_heap), engine::Required);
    v(ENGINE_FIELD(_hidenItem));
    v(ENGINE_FIELD(_clickable));
    v(ENGINE_FIELD(_digParticle));
    v(ENGINE_FIELD(_prizePoint), engine::Required);
    v(ENGINE_FIELD(_showelPoint), engine::Required);
    v(ENGINE_FIELD(_shovelReturnPoint), engine::Required);
    v(ENGINE_FIELD(_shineParticle));
    v(ENGINE_FIELD(_collider));
    v(ENGINE_FIELD(_defaultPrize));
}

engine::Rigidbody* Spot::PrizeBody() const {
    return _prizeRigidbody.Get();
}

// PlayAnimation reads the scale here and DigSandHeap changes it here, so both work on the same
// transform whether or not there is a mesh.
engine::Transform& Spot::HeapTransform() {
    return _heap.Get() ? _heap->GetTransform() : GetTransform();
}

void Spot::Start() {
    if (!Get<engine::Optional<ObjectiveRewardSystem::IRewardService>>() ||
        !Get<engine::Optional<Inventory::IInventoryService>>() ||
        !Get<engine::Optional<CameraRelated::Services::ICollectableObjectMovementService>>() ||
        !Get<engine::Optional<Customization::ICustomizationService>>()) {
        _canActivate = false;
        engine::Log::Info("Spot {0}: the prize services are missing in this scene; the heap stands idle",
                          Name());
        return;
    }
    // False means the objective is not resting: _canActivate keeps its initial true and taps are
    // listened to. True falls through to the dug-out state.
    if (!Get<engine::Optional<ObjectiveRewardSystem::IRewardService>>()->CheckForCoolDown(
            ObjectiveType::StreetHeap)) {
        if (auto* clickable = _clickable.Get()) {
            _click = clickable->OnClick().Add(this, &Spot::HandleClick);
        }
        return;
    }
    if (engine::Collider* collider = _collider.Get()) {
        collider->SetEnabled(false);
    }
    if (auto* clickable = _clickable.Get()) {
        clickable->SetEnabled(false);
    }
    _canActivate = false;
    if (engine::SkinnedMeshRenderer* heap = _heap.Get()) {
        for (int i = 0; i < BLEND_SHAPES; ++i) {
            heap->SetBlendShapeWeight(i, DUG_WEIGHT);
        }
    }
    engine::Log::Info("Spot {0}: resting; the heap is dug out", Name());
}

void Spot::HandleClick() {
    engine::Transform* item = _hidenItem.Get();
    if (!item) {
        return;
    }
    // Kill(true) completes the running shake, which puts the item back at its end pose. Otherwise
    // the new shake would take a displaced position as its rest, and quick taps would make the
    // item drift.
    _shakeTween.Kill(true);
    _shakeTween = engine::Tweens::ShakePosition(*item, WIGGLE_SECONDS, WIGGLE_STRENGTH, WIGGLE_VIBRATO, 90.0f,
                                                false, true, engine::ShakeRandomnessMode::Full);
}

bool Spot::IsInteractable(const InteractableObjectsBase::StatableObject& object) const {
    return object.GetObjectType() == ObjectType::Shovel && _canActivate;
}

void Spot::Interact(InteractableObjectsBase::StatableObject& object) {
    Shovel* shovel = object.GetComponent<Shovel>();
    if (object.GetObjectType() != ObjectType::Shovel || !shovel || !_canActivate) {
        return;
    }
    // Cleared before the task starts, so a second release during the dig, which lasts over five
    // seconds, is refused.
    _canActivate = false;
    if (auto* clickable = _clickable.Get()) {
        clickable->SetEnabled(false);
        clickable->OnClick().Remove(_click);
    }
    if (engine::Collider* collider = _collider.Get()) {
        collider->SetEnabled(false);
    }
    engine::Log::Info("Spot {0}: the shovel {1} digs", Name(), object.Name());
    LaunchDigging(engine::Ref<Shovel>(shovel)).Forget();
}

// Runs the dig from release to prize. The flight takes 0.5 s, two digs 2.25 s each and a last
// pause 0.25 s, so the shovel is dealt with at 5.25 s; a return flight moves the prize to 5.75 s.
// The shovel must exist on entry, but it is looked up again after the waits because it may be
// destroyed meanwhile.
engine::Task<> Spot::LaunchDigging(engine::Ref<Shovel> shovel) {
    shovel->DisablePickOpportunity();
    if (engine::Rigidbody* body = shovel->Rigidbody()) {
        body->SetIsKinematic(true);
    }
    co_await PlayAnimation(shovel);
    // PlayAnimation gives back no status when it stops early, so the token has to be asked here.
    if (DestroyToken().IsCancellationRequested()) {
        co_return;  // the heap is gone: nothing is given
    }
    bool kept = false;
    // A free slot is not enough: without an ICollectable, or when TryAddItem refuses, kept stays
    // false and the shovel is returned.
    if (Get<engine::Optional<Inventory::IInventoryService>>()->Repository().HasEmptySlots()) {
        Shovel* digger = shovel.Get();
        auto* collectable = digger ? digger->GetComponent<CollectableCreator::ICollectable>() : nullptr;
        kept = collectable &&
               Get<engine::Optional<Inventory::IInventoryService>>()->TryAddItem(*collectable, true, false);
    }
    // A shovel the inventory does not take goes back beside the heap, where it can be picked up again.
    if (!kept && shovel.Get()) {
        shovel->SetIdleState();
        const engine::WaitStatus status = co_await ReturnShovel(shovel).NoThrow();
        if (status != engine::WaitStatus::Completed) {
            co_return;
        }
        if (Shovel* returned = shovel.Get()) {
            // Physics and picking come back once the flight is over; earlier they would fight the
            // tween that moves the shovel.
            if (engine::Rigidbody* body = returned->Rigidbody()) {
                body->SetIsKinematic(false);
            }
            returned->EnablePickOpportunity();
        }
    }
    CreateReward();
}

engine::Task<> Spot::PlayAnimation(engine::Ref<Shovel> shovel) {
    // Read before the first bite, while the heap has its full scale, and handed to each squash as
    // the value to return to.
    const engine::Vector3 defaultScale = HeapTransform().LocalScale();
    _shovelSequence.Kill();
    if (Shovel* digger = shovel.Get()) {
        engine::Transform& transform = digger->GetTransform();
        _shovelSequence = engine::Tweens::Sequence();
        _shovelSequence.Join(engine::Tweens::Move(transform, _showelPoint->Position(), SHOVEL_FLIGHT_SECONDS))
            .Join(engine::Tweens::Rotate(transform, _showelPoint->EulerAngles(), SHOVEL_FLIGHT_SECONDS,
                                         engine::RotateMode::Fast));
        const engine::WaitStatus flight = co_await _shovelSequence.WithCancellation(DestroyToken()).NoThrow();
        if (flight != engine::WaitStatus::Completed) {
            co_return;
        }
    }
    for (int i = 0; i < 2; ++i) {
        if (Shovel* digger = shovel.Get()) {
            // The animation lasts 2.0 s and the loop waits 2.25 s, so _isDigging is clear again
            // before the second call. With a wait shorter than the animation the shovel would
            // ignore that call.
            digger->PlayDigAnimation().Forget();
        }
        // Shapes i and i + 2 are dug: 0 and 2 in the first round, 1 and 3 in the second. Both
        // timers, 0.48 s and 1.36 s, fall inside the 2.25 s wait, so the rounds do not overlap.
        // The bites go on even if the shovel is gone.
        engine::InvokeAfter(*this, Shovel::FIRST_DIG_TIMING,
                            [this, i, defaultScale] { DigSandHeap(i, defaultScale); });
        engine::InvokeAfter(*this, Shovel::SECOND_DIG_TIMING,
                            [this, i, defaultScale] { DigSandHeap(i + 2, defaultScale); });
        const engine::WaitStatus dig =
            co_await engine::Delay(Shovel::ANIMATION_DURATION + AFTER_DIG_SECONDS, DestroyToken()).NoThrow();
        if (dig != engine::WaitStatus::Completed) {
            co_return;
        }
    }
    co_await engine::Delay(AFTER_DIG_SECONDS, DestroyToken()).NoThrow();
}

void Spot::DigSandHeap(int index, engine::Vector3 defaultScale) {
    if (engine::SkinnedMeshRenderer* heap = _heap.Get()) {
        heap->SetBlendShapeWeight(index, DUG_WEIGHT);
    }
    if (engine::ParticleSystem* particles = _digParticle.Get()) {
        particles->Play();
    }
    engine::Transform& transform = HeapTransform();
    // A squash goes to 0.9 of defaultScale and back in 0.5 s. Using the passed scale rather than
    // the current one keeps a killed squash from shrinking the heap for good: stopped at 0.95, the
    // next one would otherwise settle at 0.95.
    _digSequence.Kill();
    _digSequence = engine::Tweens::Sequence();
    _digSequence
        .Append(engine::Tweens::Scale(transform, defaultScale * SQUASH, SQUASH_SECONDS)
                    .SetEase(engine::Ease::OutBack))
        .Append(
            engine::Tweens::Scale(transform, defaultScale, SQUASH_SECONDS).SetEase(engine::Ease::OutBack));
}

// The await at the end has no NoThrow, so a cancelled flight leaves this task not completed, and
// LaunchDigging reads that as a status and gives no prize. A shovel already gone ends it normally.
engine::Task<> Spot::ReturnShovel(engine::Ref<Shovel> shovel) {
    _shovelSequence.Kill();
    Shovel* digger = shovel.Get();
    if (!digger) {
        co_return;
    }
    engine::Transform& transform = digger->GetTransform();
    _shovelSequence = engine::Tweens::Sequence();
    _shovelSequence
        .Join(engine::Tweens::Move(transform, _shovelReturnPoint->Position(), SHOVEL_FLIGHT_SECONDS))
        .Join(engine::Tweens::Rotate(transform, _shovelReturnPoint->EulerAngles(), SHOVEL_FLIGHT_SECONDS,
                                     engine::RotateMode::Fast));
    // The return ends with the heap: a heap that is gone moves the shovel no further.
    co_await _shovelSequence.WithCancellation(DestroyToken());
}

void Spot::MarkAsUsed(const char* why) {
    Get<engine::Optional<ObjectiveRewardSystem::IRewardService>>()->MarkAsUsed(ObjectiveType::StreetHeap);
    engine::Log::Info("Spot {0}: {1}; the heap rests", Name(), why);
}

void Spot::CreateReward() {
    auto& rewards = *Get<engine::Optional<ObjectiveRewardSystem::IRewardService>>();
    engine::GameObject* prize = nullptr;
    // Until the objective has been used once, the prize is _defaultPrize and no draw is made.
    if (!rewards.IsObjectiveUsed(ObjectiveType::StreetHeap)) {
        engine::InstantiateParams params;
        prize = InteractableObjectsBase::SpawnTemplate(_defaultPrize.Key(), params,
                                                       Get<engine::Optional<engine::DiContainer>>().get());
        if (!prize) {
            engine::Log::Warning("Spot {0}: no first prize {1}", Name(), _defaultPrize);
            return;
        }
        engine::Log::Info("Spot {0}: the first prize {1} comes up", Name(), prize->Name());
    } else {
        const ObjectiveRewardSystem::RewardData reward = rewards.GetReward(ObjectiveType::StreetHeap);
        switch (reward.Type) {
            case RewardType::HardCurrency:
            case RewardType::SoftCurrency:
                MarkAsUsed("currency granted");
                return;
            case RewardType::Trash:
            case RewardType::CustomizationItem:
                prize = reward.Reward;
                break;
            // Other types leave prize null and end at the check below, as does a drawn item
            // without an object; the objective is then not marked.
            default:
                break;
        }
        if (!prize) {
            engine::Log::Info("Spot {0}: the draw gave nothing ({1})", Name(), reward.Type);
            return;
        }
        engine::Log::Info("Spot {0}: the prize {1} comes up", Name(), prize->Name());
    }
    // Hidden while SpawnPrize moves it, so that it is not seen at the place where it was created.
    prize->SetActive(false);
    SpawnPrize(*prize);
}

// Puts the prize on _prizePoint, then hands it over by its components: an ICustomizable, looked
// for first, flies to the camera, and otherwise an ICollectable is offered to the inventory. A
// refused one stays on the point.
void Spot::SpawnPrize(engine::GameObject& prize) {
    if (engine::ParticleSystem* particles = _digParticle.Get()) {
        particles->Play();
    }
    engine::Transform& transform = prize.GetTransform();
    transform.SetParent(_prizePoint.Get(), false);
    transform.SetLocalPosition(engine::Vector3::zero);
    transform.SetLocalRotation(engine::Quaternion::identity);
    const int layer = engine::LayerMask::NameToLayer(PRIZE_LAYER);
    prize.SetLayer(layer);
    for (engine::Transform* child : transform.Children()) {
        child->GetGameObject().SetLayer(layer);
    }
    prize.SetActive(true);
    if (prize.GetComponent<Customization::ICustomizable>()) {
        const engine::Ref<engine::Transform> item(&transform);
        // The callback captures the item and the services but not this, since the heap may be
        // destroyed before the flight ends. The item is held by Ref: if it is destroyed on the
        // way, nothing is recorded and the objective is not marked.
        Get<engine::Optional<CameraRelated::Services::ICollectableObjectMovementService>>()->MoveToCamera(
            transform, [item, rewards = Get<engine::Optional<ObjectiveRewardSystem::IRewardService>>(),
                        customization = Get<engine::Optional<Customization::ICustomizationService>>(),
                        navigator = Get<RootNavigator>()] {
                engine::Transform* arrived = item.Get();
                auto* customizable =
                    arrived ? arrived->GetGameObject().GetComponent<Customization::ICustomizable>() : nullptr;
                if (!customizable) {
                    return;
                }
                if (navigator) {
                    navigator->Push<UI::Root::Screens::RewardsScreen>(
                        UI::Root::Screens::RewardsScreen::Bind({UI::Root::Screens::RewardParams(
                            RewardType::CustomizationItem, 1, engine::EnumToString(customizable->ItemType()),
                            false)}));
                }
                customization->AddFoundCustomizationItem(*customizable);
                // Handed over: the heap rests, also when it is gone by now.
                rewards->MarkAsUsed(ObjectiveType::StreetHeap);
                engine::Log::Info("Spot: the customisation item is found; the heap rests");
            });
    } else if (auto* collectable = prize.GetComponent<CollectableCreator::ICollectable>()) {
        if (Get<engine::Optional<Inventory::IInventoryService>>()->TryAddItem(*collectable, true, true)) {
            MarkAsUsed("the prize went into the inventory");
        } else {
            engine::Log::Info("Spot {0}: the inventory is full; the prize stays in the sand", Name());
        }
    }
    if (auto* body = prize.GetComponent<engine::Rigidbody>()) {
        // Set before subscribing, because HandlePrizeTaken compares against it.
        _prizeRigidbody = engine::Ref<engine::Rigidbody>(body);
        if (engine::ParticleSystem* shine = _shineParticle.Get()) {
            shine->GetTransform().SetParent(&transform, false);
            shine->GetTransform().SetLocalPosition(engine::Vector3::zero);
            shine->Play();
        }
        _prizeTaken = Get<Cat::PropsInteraction::IRigidbodyConnectorService>()->BodyConnected().Add(
            this, &Spot::HandlePrizeTaken);
    }
}

void Spot::HandlePrizeTaken(engine::Rigidbody* body) {
    // The event also reports other bodies, such as the shovel. The null test is needed too: an
    // empty _prizeRigidbody gives null, and a null body would match it.
    if (!body || body != _prizeRigidbody.Get()) {
        return;
    }
    if (engine::ParticleSystem* shine = _shineParticle.Get()) {
        shine->Stop();
    }
    // Unsubscribed at the first hold, so gripping the prize again does not mark the objective
    // twice.
    Get<Cat::PropsInteraction::IRigidbodyConnectorService>()->BodyConnected().Remove(_prizeTaken);
    MarkAsUsed("the prize was taken");
}

void Spot::OnDestroy() {
    Get<Cat::PropsInteraction::IRigidbodyConnectorService>()->BodyConnected().Remove(_prizeTaken);
    if (auto* clickable = _clickable.Get()) {
        clickable->OnClick().Remove(_click);
    }
    // The shovel can outlive the heap, so its flight has to be stopped here. Kill(false) ends the
    // shake without a jump to its end pose.
    _shovelSequence.Kill();
    _digSequence.Kill();
    _shakeTween.Kill(false);
}

}  // namespace game::Locations::Street::Props

ENGINE_REGISTER_COMPONENT(game::Locations::Street::Props::Spot);
