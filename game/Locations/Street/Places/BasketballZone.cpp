/*
 * Runs the basketball hoop as a place the player visits. BeginVisit brings the ball to its spot,
 * zooms the camera and hides nearby objects; Exit undoes this and settles the mood change. In
 * between, the count collider reports balls to HandleCountEnter, and Count adds the basket, wears
 * the hoop during a visit, turns it and can award a prize. The basketball service asks for new
 * balls through a subscription made in Start. Two saved flags let Start bring back a prize that
 * was won and not opened.
 */
#include "game/Locations/Street/Places/BasketballZone.h"

#include <utility>

#include "engine/anim/Animator.h"
#include "engine/async/Wait.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/di/DiContainer.h"
#include "engine/json/FieldVisitor.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/Care/Properties/MoodProperty.h"
#include "game/Locations/Street/BasketballBall.h"
#include "game/Locations/Street/PrizeBox.h"
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"
#include "game/Player/GameStateService/InteractionStateArgs.h"
#include "game/World/InteractableObjectsBase/TemplateSpawner.h"

namespace game::CatInteractableObjectsBase {

using Core::Services::RemoteConfig::RemoteKeys;
using Locations::Street::BasketballBall;
using ObjectiveRewardSystem::ObjectiveType;
using ObjectiveRewardSystem::RewardType;

namespace {

constexpr float BALL_MOVE_SECONDS = 0.5f;
constexpr float BALL_GROW_SECONDS = 0.3f;
constexpr float TURN_DELAY_SECONDS = 0.5f;
constexpr float TURN_SECONDS = 0.3f;
constexpr float REPAIR_OFFER_DELAY = 2.0f;
constexpr float RING_FALL_DELAY = 0.6f;
constexpr float NET_SHRINK_SECONDS = 0.5f;
constexpr float RING_FORCE = 10.0f;
constexpr float RING_FORCE_OFFSET = 0.4f;
constexpr float HIDE_RADIUS = 6.0f;
// The limit counts colliders, so an object with two of them in the sphere takes two of the ten
// places.
constexpr std::size_t MAX_HIDDEN = 10;

}  // namespace

void BasketballZone::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_cameraPoint), engine::Required);
    v(ENGINE_FIELD(_clickableObject));
    v(ENGINE_FIELD(_ballSpawnPoint), engine::Required);
    v(ENGINE_FIELD(_ball));
    v(ENGINE_FIELD(_ballTemplate));
    v(ENGINE_FIELD(_countCollider), engine::Required);
    v(ENGINE_FIELD(_countText));
    v(ENGINE_FIELD(_hoop));
    v(ENGINE_FIELD(_prizePoint));
    v(ENGINE_FIELD(_prizeBoxTemplate));
    v(ENGINE_FIELD(_giftTemplate));
    v(ENGINE_FIELD(_confetti));
    v(ENGINE_FIELD(_successShot));
    v(ENGINE_FIELD(_netAnimator));
    v(ENGINE_FIELD(_zoneCollider));
    v(ENGINE_FIELD(_ringNormal));
    v(ENGINE_FIELD(_ringBroken));
    v(ENGINE_FIELD(_netBroken));
    v(ENGINE_FIELD(_disableBoxLayerMask));
    ZoneFields(v);
}

const BreakableCatInteractableObject::LimitKey& BasketballZone::UsagesPerSessionKey() const {
    return RemoteKeys::BasketballUsagesPerSession;
}
const BreakableCatInteractableObject::LimitKey& BasketballZone::UsagesPerInteractionKey() const {
    return RemoteKeys::BasketballUsagesPerInteraction;
}
const BreakableCatInteractableObject::LimitKey& BasketballZone::RepairPriceKey() const {
    return RemoteKeys::BasketballRepairPrice;
}

// Null when no basketball service is bound. Callers check for that, except BeginVisit and Exit,
// which rely on the check in CanOfferVisit.
Locations::Street::IBasketballService* BasketballZone::Basketball() const {
    return Get<engine::Optional<Locations::Street::IBasketballService>>().get();
}

ObjectiveRewardSystem::IRewardService* BasketballZone::Rewards() const {
    return Get<engine::Optional<ObjectiveRewardSystem::IRewardService>>().get();
}

BasketballBall* BasketballZone::Ball() const {
    return _ball.Get();
}

void BasketballZone::Start() {
    BreakableCatInteractableObject::Start();
    RegisterZone(*Get<GameStateService::IInteractionZoneCollector>());
    auto& saving = *Get<Core::Services::Saving::ISavingService>();
    _playerGotPrize = saving.GetPackage<bool>(PRIZE_PREFS_KEY, false);
    _playerOpenPrize = saving.GetPackage<bool>(PRIZE_OPEN_PREFS_KEY, false);
    if (auto* clickable = _clickableObject.Get()) {
        _clickHandle = clickable->OnClick().Add(this, &BreakableCatInteractableObject::OnClick);
    }
    SetCounter(0);
    // Without a reward service the flags are left as they are, so the prize can still come back at
    // a later start.
    if (_playerGotPrize->Item() && !_playerOpenPrize->Item() && Rewards()) {
        SpawnPrize();
    }
    if (engine::Collider* count = _countCollider.Get()) {
        _countHandle = count->TriggerEnter().Add(this, &BasketballZone::HandleCountEnter);
    }
    if (Locations::Street::IBasketballService* basketball = Basketball()) {
        _spawnSubscription = basketball->SpawnBall().AsObservable().Subscribe(
            [this](const engine::Unit&) { SpawnBall().Forget(); });
    }
}

void BasketballZone::OnDestroy() {
    BreakableCatInteractableObject::OnDestroy();
    // The subscription's lambda holds this, so it must not outlive the zone.
    if (_spawnSubscription) {
        _spawnSubscription->Dispose();
    }
    _moveBallTween.Kill(false);
    _spawnTween.Kill(false);
    _hoopTween.Kill(false);
    _netBrokenTween.Kill(false);
    if (auto* clickable = _clickableObject.Get()) {
        clickable->OnClick().Remove(_clickHandle);
    }
    if (engine::Collider* count = _countCollider.Get()) {
        count->TriggerEnter().Remove(_countHandle);
    }
    UnregisterZone(Get<GameStateService::IInteractionZoneCollector>());
}

void BasketballZone::HandleCountEnter(engine::Collider& other) {
    BasketballBall* ball = other.GetGameObject().GetComponent<BasketballBall>();
    if (!ball || ball->Counted()) {
        return;
    }
    // Marked before Count runs, so a ball that enters the collider again, say after a bounce on
    // the rim, does not score twice.
    ball->SetCounted(true);
    Count().Forget();
}

void BasketballZone::SetCounter(int value) {
    _counter = value;
    if (engine::ui::Text* text = _countText.Get()) {
        text->SetText(std::to_string(value));
    }
}

bool BasketballZone::CanOfferVisit() {
    return !InVisit() && Basketball();
}

// Starts the ball's move and the zoom without awaiting either, so the returned task is complete
// while both may still be going on.
engine::Task<> BasketballZone::BeginVisit() {
    Get<CameraRelated::Services::IGameCameraScrollerService>()->PointerUp();
    _moveBallTween.Kill(false);
    if (BasketballBall* ball = _ball.Get(); ball && _ballSpawnPoint.Get()) {
        // The ball becomes interactable when the move ends, 0.5 s later. The callback holds a ref
        // because the ball may be gone by then.
        _moveBallTween =
            engine::Tweens::Move(ball->GetTransform(), _ballSpawnPoint->Position(), BALL_MOVE_SECONDS)
                .OnComplete([ballRef = _ball] {
                    if (BasketballBall* b = ballRef.Get()) {
                        b->SetInteractable(true);
                    }
                });
    }
    if (engine::Transform* point = _cameraPoint.Get()) {
        Get<CameraRelated::Services::IZoomCameraService>()
            ->Zoom(point->Position(), 0.0f, engine::Ease::Linear, true)
            .Forget();
    }
    auto args = NewStateArgs(ENTRY_POINT);
    RaiseTriggered(std::move(args));
    Basketball()->SetBasketballActive(true);
    if (engine::Collider* zone = _zoneCollider.Get()) {
        // A trigger does not block bodies, so they can pass through the zone during the visit;
        // Exit makes the collider solid again.
        zone->SetIsTrigger(true);
    }
    _hidden.clear();
    if (engine::Transform* spawn = _ballSpawnPoint.Get()) {
        for (engine::Collider* collider :
             engine::Physics::OverlapSphere(spawn->Position(), HIDE_RADIUS, _disableBoxLayerMask)) {
            if (_hidden.size() >= MAX_HIDDEN) {
                break;
            }
            // Remembered before it is switched off, since Exit brings back just what is in this
            // list.
            _hidden.emplace_back(&collider->GetGameObject());
            collider->GetGameObject().SetActive(false);
        }
    }
    return engine::Task<>::Completed();
}

// Avoids showing the same angle twice running: a repeated draw moves on to the next entry and
// wraps at the end. With four entries and 3 as the last index, drawing 3 again gives (3 + 1) % 4 =
// 0. The entry after the last one is therefore drawn twice as often as the others, and a table of
// one entry would still repeat.
int BasketballZone::NextRotationIndex() {
    int index = engine::Random::Range(0, static_cast<int>(_rotations.size()));
    if (index == _lastRotationIndex) {
        index = (index + 1) % static_cast<int>(_rotations.size());
    }
    _lastRotationIndex = index;
    return index;
}

engine::Task<> BasketballZone::Count() {
    SetCounter(_counter + 1);
    engine::Log::Info("BasketballZone: basket {0}", _counter);
    // Baskets thrown outside a visit raise the counter but do not wear the hoop.
    if (InVisit()) {
        HandleUsage();
    }
    if (engine::ParticleSystem* shot = _successShot.Get()) {
        shot->Play();
    }
    if (const auto& audio = Get<engine::Optional<Core::Services::Audio::IAudioService>>()) {
        // The same id names the sound and, below, the animator trigger, so a change to it affects
        // both.
        audio->PlaySound(NET_INTERACT_CLIP_ID, 1.0f, false, 1.0f, {});
    }
    if (engine::Animator* net = _netAnimator.Get()) {
        net->SetTrigger(NET_INTERACT_CLIP_ID);
    }
    // Picked before the wait and kept in a local, so this basket keeps its own angle even if
    // another lands within the 0.5 s.
    const int index = NextRotationIndex();
    // There is no NoThrow here: if the zone is destroyed during the wait, the coroutine ends at
    // this line and nothing below touches the dead object.
    co_await engine::Delay(TURN_DELAY_SECONDS, DestroyToken());
    _hoopTween.Kill(false);
    if (engine::Transform* hoop = _hoop.Get()) {
        // The yaw comes from the table as an absolute angle and is not added to the present one,
        // so turns do not build up.
        _hoopTween =
            engine::Tweens::Rotate(
                *hoop, engine::Vector3(0, static_cast<float>(_rotations[static_cast<std::size_t>(index)]), 0),
                TURN_SECONDS)
                .SetEase(engine::Ease::InOutBack);
    }
    if (_counter == PRIZE_BASKETS && Rewards() && !Rewards()->CheckForCoolDown(ObjectiveType::Basketball)) {
        if (engine::ParticleSystem* confetti = _confetti.Get()) {
            confetti->Play();
        }
        // The flags are set before SpawnPrize because its currency branch clears _playerGotPrize;
        // setting it afterwards would leave a settled prize to be restored at the next start.
        _playerGotPrize->SetItem(true);
        // A newly won box is a box not opened yet: it is put back at a later start until it is.
        _playerOpenPrize->SetItem(false);
        SpawnPrize();
        RaiseFinished();
    }
}

// Spends one use and goes on only if the hoop is now broken: play is switched off at once and the
// repair offer follows after 2 s. RepairedInVisit switches play on again.
void BasketballZone::HandleUsage() {
    Use();
    if (!IsBroken() || !Basketball()) {
        return;
    }
    Basketball()->SetBasketballActive(false);
    OfferRepairInVisit(REPAIR_OFFER_DELAY);
}

void BasketballZone::RepairedInVisit() {
    if (Locations::Street::IBasketballService* basketball = Basketball()) {
        basketball->SetBasketballActive(true);
    }
}

engine::Task<> BasketballZone::SpawnBall() {
    if (Locations::Street::IBasketballService* basketball = Basketball()) {
        // Exit reads this flag to decide on the mood change and then clears it, so a visit in
        // which no ball was asked for ends without one.
        basketball->SetGiveEnergyOnExit(true);
    }
    engine::Transform* spawn = _ballSpawnPoint.Get();
    if (!spawn) {
        co_return;
    }
    engine::InstantiateParams params;
    params.parent = &GetTransform();
    params.position = spawn->Position();
    params.rotation = engine::Quaternion::identity;
    engine::GameObject* object = InteractableObjectsBase::SpawnTemplate(
        _ballTemplate.Key(), params, Get<engine::Optional<engine::DiContainer>>().get());
    BasketballBall* ball = object ? object->GetComponent<BasketballBall>() : nullptr;
    if (!ball) {
        co_return;
    }
    // Read before the scale goes to zero, as it is the size the ball grows back to.
    const engine::Vector3 fullScale = object->GetTransform().LocalScale();
    object->GetTransform().SetLocalScale(engine::Vector3::zero);
    if (engine::Collider* count = _countCollider.Get()) {
        ball->SetRimCounterPosition(count->GetTransform().Position());
    }
    _ball = ball;
    _spawnTween.Kill(false);
    _spawnTween = engine::Tweens::Scale(object->GetTransform(), fullScale, BALL_GROW_SECONDS);
    // Holds this call's own ball. By the end of the wait _ball may point to a newer one, or this
    // ball may have been destroyed.
    engine::Ref<BasketballBall> ballRef(ball);
    co_await _spawnTween.WithCancellation(DestroyToken());
    if (BasketballBall* grown = ballRef.Get()) {
        grown->SetInteractable(true);
    }
}

// Chooses what the prize is. While the objective is unused the box gets the gift template; after
// that a reward is drawn, and its type decides between a box around the drawn object and no box at
// all.
void BasketballZone::SpawnPrize() {
    if (!Rewards()) {
        return;
    }
    auto& rewards = *Rewards();
    if (!rewards.IsObjectiveUsed(ObjectiveType::Basketball)) {
        CreateBox(nullptr, true);
        return;
    }
    const ObjectiveRewardSystem::RewardData reward = rewards.GetReward(ObjectiveType::Basketball);
    switch (reward.Type) {
        case RewardType::Trash:
        case RewardType::CustomizationItem:
            // With no object drawn nothing is spawned and the won flag stays set, so the next
            // start tries again.
            if (reward.Reward) {
                CreateBox(reward.Reward, false);
            }
            break;
        case RewardType::HardCurrency:
        case RewardType::SoftCurrency:
            // Currency gets no box whose opening could settle the prize, so the objective is
            // marked and the won flag cleared here; otherwise Start would restore it.
            rewards.MarkAsUsed(ObjectiveType::Basketball);
            _playerGotPrize->SetItem(false);
            break;
        default:
            break;
    }
}

// With instantiate true the prize comes from the gift template and drawn is not read, so it may be
// null. With false drawn is dereferenced and must point to an object.
void BasketballZone::CreateBox(engine::GameObject* drawn, bool instantiate) {
    // Under the hoop, so that it goes with the location; a prize left unopened is boxed again at the
    // next visit.
    engine::InstantiateParams params;
    params.parent = &GetTransform();
    if (engine::Transform* point = _prizePoint.Get()) {
        params.position = point->Position();
    }
    params.rotation = engine::Quaternion::identity;
    engine::GameObject* object = InteractableObjectsBase::SpawnTemplate(
        _prizeBoxTemplate.Key(), params, Get<engine::Optional<engine::DiContainer>>().get());
    auto* box = object ? object->GetComponent<Locations::Street::PrizeBox>() : nullptr;
    if (!box) {
        // The saved flags stay unchanged on this path, so the prize is tried again at the next
        // start.
        engine::Log::Warning("BasketballZone: no prize box {0}", _prizeBoxTemplate);
        return;
    }
    // Captures the service and the saved flag by value and not this, so the callback does not
    // depend on the zone being alive. It uses rewards unchecked, which holds because SpawnPrize
    // returns early without a reward service.
    auto onOpen = [rewards = Get<engine::Optional<ObjectiveRewardSystem::IRewardService>>(),
                   gotPrize = _playerGotPrize] {
        rewards->MarkAsUsed(ObjectiveType::Basketball);
        gotPrize->SetItem(false);
    };
    if (instantiate) {
        box->SetPrize(_giftTemplate.Key(), PRIZE_OPEN_PREFS_KEY, onOpen);
    } else {
        box->SetPrize(*drawn, PRIZE_OPEN_PREFS_KEY, onOpen);
    }
    box->SetUpSpawn();
    engine::Log::Info("BasketballZone: a prize box drops in");
}

void BasketballZone::UpdateView() {
    ShowBrokenRing().Forget();
}

// Swaps the fixed ring for a loose physics copy when the hoop is broken, and back again when it is
// whole. Without either of the two it does nothing.
engine::Task<> BasketballZone::ShowBrokenRing() {
    engine::Transform* normal = _ringNormal.Get();
    engine::Rigidbody* loose = _ringBroken.Get();
    if (!normal || !loose) {
        co_return;
    }
    // Done in both cases: a ring that fell earlier returns to its start, and the later swap
    // happens in the same place and pose.
    loose->GetTransform().SetPosition(normal->Position());
    loose->GetTransform().SetRotation(normal->Rotation());
    if (!IsBroken()) {
        normal->GetGameObject().SetActive(true);
        loose->GetGameObject().SetActive(false);
        // Kinematic again, so that gravity does not move the ring before the next break.
        loose->SetIsKinematic(true);
        loose->SetVelocity(engine::Vector3::zero);
        co_return;
    }
    co_await engine::Delay(RING_FALL_DELAY, DestroyToken());
    // Fetched anew because either object may have been destroyed during the wait, which would
    // leave the earlier pointers dangling.
    normal = _ringNormal.Get();
    loose = _ringBroken.Get();
    if (!normal || !loose) {
        co_return;
    }
    normal->GetGameObject().SetActive(false);
    loose->GetGameObject().SetActive(true);
    _netBrokenTween.Kill(false);
    if (engine::Transform* net = _netBroken.Get()) {
        net->GetGameObject().SetActive(true);
        // An earlier break left the net flattened to 0.001 in height, so it is set to full size
        // before shrinking again.
        net->SetLocalScale(engine::Vector3::one);
        _netBrokenTween =
            engine::Tweens::ScaleY(*net, 0.001f, NET_SHRINK_SECONDS).OnComplete([netRef = _netBroken] {
                if (engine::Transform* n = netRef.Get()) {
                    n->GetGameObject().SetActive(false);
                }
            });
    }
    // Has to come before the force, which a kinematic body would ignore. The push is downward but
    // 0.4 to the side of the ring's position, so the ring tips as it falls.
    loose->SetIsKinematic(false);
    loose->AddForceAtPosition(engine::Vector3(0, -RING_FORCE, 0),
                              loose->GetTransform().Position() + engine::Vector3(RING_FORCE_OFFSET, 0, 0));
}

// Does nothing unless EndVisit reports that a visit was ended, so a second call cannot change the
// mood twice.
void BasketballZone::Exit() {
    if (!EndVisit()) {
        return;
    }
    RaiseFinished();
    auto& basketball = *Basketball();
    basketball.SetBasketballActive(false);
    Get<CameraRelated::Services::IZoomCameraService>()->Return(0.0f, engine::Ease::Linear, false).Forget();
    SetCounter(0);
    // Must be read before SetGiveEnergyOnExit(false) below, or the mood would not change.
    if (basketball.GiveEnergyOnExit()) {
        if (auto mood =
                Get<Properties::IPropertiesProvider>()->Properties().Get<Properties::MoodProperty>()) {
            mood->UpdateLevelValue(MOOD_DIFF);
        }
    }
    if (engine::Collider* zone = _zoneCollider.Get()) {
        zone->SetIsTrigger(false);
    }
    basketball.SetGiveEnergyOnExit(false);
    ResetInteractionUsage();
    for (const engine::Ref<engine::GameObject>& hidden : _hidden) {
        // An object destroyed while hidden gives null here and is skipped.
        if (engine::GameObject* object = hidden.Get()) {
            object->SetActive(true);
        }
    }
    _hidden.clear();
}

}  // namespace game::CatInteractableObjectsBase

ENGINE_REGISTER_COMPONENT(game::CatInteractableObjectsBase::BasketballZone);
