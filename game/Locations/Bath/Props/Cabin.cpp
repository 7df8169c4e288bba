/*
 * Drives a toilet cabin through coroutines started by door clicks and offered paper rolls. Both
 * paths go through ChangeDoorState, which plays one door sequence and relies on its completion to
 * flip `_closed`, the flag that picks the next door pose and the toilet's state. `_canInteract` is
 * the shared gate: a door move lowers it, and the coroutine that ends the visit decides whether to
 * raise it again. StartAsync has to run first, since it attaches the clicks, seats the man and
 * sets the gate from the cooldown.
 */
#include "game/Locations/Bath/Props/Cabin.h"

#include "engine/async/Wait.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/di/DiContainer.h"
#include "engine/json/FieldVisitor.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/Tweens.h"
#include "game/Locations/Bath/Common/CustomizationPrize.h"
#include "game/Locations/Bath/Props/ManInCabin.h"
#include "game/Monetisation/Customization/ICustomizable.h"
#include "game/Player/Cat/Cat.h"
#include "game/Player/Cat/CatStateMachine/States/CatMovementState.h"
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"
#include "game/World/InteractableObjectsBase/DestroyControlled.h"
#include "game/World/InteractableObjectsBase/StatableObject.h"
#include "game/World/InteractableObjectsBase/TemplateSpawner.h"

namespace game::Locations::Bath::Props {

using InteractableObjectsBase::ObjectType;
using InteractableObjectsBase::StatableObject;
using InteractableObjectsBase::StateType;
using ObjectiveRewardSystem::ObjectiveType;
using ObjectiveRewardSystem::RewardType;
using Navigator =
    engine::Optional<engine::Id<Navigation::Stack::StackNavigator, "RootHorizontalStackNavigator">>;

void Cabin::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_manPrefab));
    v(ENGINE_FIELD(_prizePrefab));
    v(ENGINE_FIELD(_manSpawnPoint));
    v(ENGINE_FIELD(_toiletPaperPoint));
    v(ENGINE_FIELD(_leftDoor), engine::Required);
    v(ENGINE_FIELD(_rightDoor), engine::Required);
    v(ENGINE_FIELD(_toilet));
    v(ENGINE_FIELD(_manCanBeInCabin));
}

void Cabin::Start() {
    StartAsync().Forget();
}

// Clicks are attached after the cat has arrived, so a door tapped before that does nothing.
engine::Task<> Cabin::StartAsync() {
    auto spawn = Get<Cat::ISpawnCatService>();
    Cat::Cat* cat = co_await spawn->GetCatAsync(DestroyToken());
    _cat.Reset(cat);
    if (_leftDoor) {
        _leftClick = _leftDoor->OnClick().Add(this, &Cabin::OnDoorClick);
    }
    if (_rightDoor) {
        _rightClick = _rightDoor->OnClick().Add(this, &Cabin::OnDoorClick);
    }
    // Has to come before ManInCabinSetup: `_manInCabin` is still false and `_closed` true, so the
    // toilet is switched off here, and once a man is in, ChangeToiletState no longer touches it.
    ChangeToiletState();
    if (_manCanBeInCabin) {
        ManInCabinSetup();
        // A cabin that may hold the man stays shut during the cooldown even when he is not in it;
        // with `_manCanBeInCabin` false the gate keeps its initial true.
        _canInteract = !CoolDown();
    }
}

bool Cabin::CoolDown() const {
    auto rewards = Get<engine::Optional<ObjectiveRewardSystem::IRewardService>>();
    return rewards && rewards->CheckForCoolDown(ObjectiveType::ManOnToilet);
}

bool Cabin::PlayerGotPrize() const {
    auto rewards = Get<engine::Optional<ObjectiveRewardSystem::IRewardService>>();
    return rewards && rewards->IsObjectiveUsed(ObjectiveType::ManOnToilet) &&
           rewards->CheckForCoolDown(ObjectiveType::ManOnToilet);
}

void Cabin::ManInCabinSetup() {
    _manInCabin = Get<Common::IToiletService>()->CheckManInCabin();
    if (!_manInCabin) {
        return;
    }
    engine::InstantiateParams params;
    params.parent = _manSpawnPoint.Get() ? _manSpawnPoint.Get() : &GetTransform();
    engine::GameObject* man = InteractableObjectsBase::SpawnTemplate(
        _manPrefab.Key(), params, Get<engine::Optional<engine::DiContainer>>().get());
    // When the template gives no ManInCabin, `_manInCabin` stays true and `_man` null: the visit
    // still runs its course, and the coroutines check `_man` before they use it.
    _man = man ? man->GetComponent<Props::ManInCabin>() : nullptr;
    if (!_man) {
        engine::Log::Warning("Cabin {0}: the man template {1} has no ManInCabin", Name(), _manPrefab);
    }
    engine::Log::Info("Cabin {0}: a man sits inside", Name());
}

bool Cabin::IsInteractable(const StatableObject& object) const {
    return _manInCabin && _canInteract && object.GetObjectType() == ObjectType::ToiletPaper &&
           object.CurrentState() == StateType::Blank;
}

// Looks at type and state alone; the man's presence and the gate are checked in IsInteractable,
// which the caller has to ask first.
void Cabin::Interact(StatableObject& object) {
    if (object.GetObjectType() == ObjectType::ToiletPaper && object.CurrentState() == StateType::Blank) {
        PaperInteraction(engine::Ref<StatableObject>(&object)).Forget();
    }
}

void Cabin::OnDoorClick() {
    DoorClick().Forget();
}

engine::Task<> Cabin::DoorClick() {
    Cat::Cat* cat = _cat.Get();
    if (!_canInteract || (cat && dynamic_cast<Cat::CatMovementState*>(cat->CurrentState()))) {
        co_return;
    }
    const engine::CancellationToken token = DestroyToken();
    co_await engine::EndOfFrame(token);
    BlockInput();
    co_await ChangeDoorState();
    // With the man inside, RageInteraction takes over the input lock and the gate; an empty cabin
    // releases both here.
    if (_manInCabin) {
        RageInteraction().Forget();
    } else {
        _canInteract = true;
        RestoreInput();
    }
}

void Cabin::BlockInput() {
    _inputBlocked = true;
    Get<InputRelated::IInputStateService>()->SetInputState(InputRelated::InputState::BLOCK);
}

void Cabin::RestoreInput() {
    _inputBlocked = false;
    Get<InputRelated::IInputStateService>()->SetInputState(InputRelated::InputState::INPUT);
}

engine::Task<> Cabin::ChangeDoorState() {
    _canInteract = false;
    _sequence.Kill(false);
    DoorsInteraction(_closed.Value());
    co_await _sequence.WithCancellation(DestroyToken());
    // `_closed` flips when the sequence completes, so the toilet has to wait for it; called
    // earlier, ChangeToiletState would read the old door state.
    ChangeToiletState();
}

void Cabin::DoorsInteraction(bool isClose) {
    if (!_leftDoor || !_rightDoor) {
        return;
    }
    engine::Transform& left = _leftDoor->GetTransform();
    engine::Transform& right = _rightDoor->GetTransform();
    // Scale follows `_closed` and rotation follows `isClose`, so the two agree when the caller
    // passes the current state. From shut (true) both doors turn to 0 degrees and shrink to 0.6 in
    // X; from open (false) they turn to 90 and -90 and grow back to 1.
    const float scaleX = _closed.Value() ? OPEN_SCALE_X : 1.0f;
    const engine::Vector3 leftTarget = isClose ? engine::Vector3{0, 0, 0} : engine::Vector3{0, 90, 0};
    const engine::Vector3 rightTarget = isClose ? engine::Vector3{0, 0, 0} : engine::Vector3{0, -90, 0};
    _sequence.Kill(false);
    _sequence = engine::Tweens::Sequence();
    _sequence.Append(engine::Tweens::LocalRotate(left, leftTarget, DOOR_SECONDS))
        .Join(engine::Tweens::LocalRotate(right, rightTarget, DOOR_SECONDS))
        .Join(engine::Tweens::ScaleX(left, scaleX, DOOR_SECONDS))
        .Join(engine::Tweens::ScaleX(right, scaleX, DOOR_SECONDS))
        .OnComplete([this] { _closed.SetValue(!_closed.Value()); })
        .SetLink(*this);
}

void Cabin::ChangeToiletState() {
    if (_manInCabin) {
        return;
    }
    if (InteractableObjectsBase::InteractableObject* toilet = _toilet.Get()) {
        _closed.Value() ? toilet->Deactivate() : toilet->Activate();
    }
}

// Entered with the doors open and the input blocked. The input comes back before the doors shut,
// so it is free during that swing, while the gate stays down until they are closed.
engine::Task<> Cabin::RageInteraction() {
    const engine::CancellationToken token = DestroyToken();
    auto animations = Get<Cat::ICatAnimationService>();
    animations->SetCatAnimation(Cat::CatAnimation::SCARY).Forget();
    if (Props::ManInCabin* man = _man.Get()) {
        co_await man->AnimateRage();
    } else {
        // Keeps the scare going for the length of a rage when there is no man object to animate.
        co_await engine::Delay(Props::ManInCabin::RAGE_DURATION, token);
    }
    animations->SetCatAnimation(Cat::CatAnimation::FORCE_IDLE).Forget();
    RestoreInput();
    co_await ChangeDoorState();
    _canInteract = true;
    if (Props::ManInCabin* man = _man.Get()) {
        man->ShowBubble();
    }
}

engine::Task<> Cabin::PaperInteraction(engine::Ref<StatableObject> paper) {
    // The gate was set from the cooldown at the start, so the cooldown is asked again here in case
    // it has begun since.
    if (CoolDown() || !paper) {
        co_return;
    }
    _canInteract = false;
    if (Props::ManInCabin* man = _man.Get()) {
        man->HideBubbleInstant();
    }
    engine::Transform* point = _toiletPaperPoint.Get() ? _toiletPaperPoint.Get() : &GetTransform();
    _paperTween.Kill(false);
    // Not awaited: the 1 s flight runs beside the 0.5 s door move, so the doors are open by the
    // time the roll arrives.
    _paperTween = engine::Tweens::Move(paper->GetTransform(), point->Position(), PAPER_SECONDS)
                      .OnComplete([this, paper] {
                          // The captured Ref turns null if the roll is destroyed in flight, and
                          // the restore report is then skipped. The report has to precede the
                          // destruction, as it reads the roll's id and types.
                          if (StatableObject* roll = paper.Get()) {
                              TryProcessObject(*roll);
                              InteractableObjectsBase::DestroyControlled(roll->GetGameObject());
                          }
                      })
                      .SetLink(*this);
    // This toggle opens the doors and the one below shuts them, which relies on the doors being
    // shut at the start, as RageInteraction leaves them.
    co_await ChangeDoorState();
    if (Props::ManInCabin* man = _man.Get()) {
        co_await man->AnimatePleased();
    }
    co_await ChangeDoorState();
    GetReward();
    // Left down after the prize, so this cabin takes no more clicks or rolls.
    _canInteract = false;
}

void Cabin::TryProcessObject(const StatableObject& prop) {
    if (prop.Id().empty()) {
        return;
    }
    Get<ObjectsRestore::IObjectsRestoreService>()->ProcessObject(
        {prop.Id(), prop.GetObjectType(), prop.GetObjectUpdateType()});
}

void Cabin::GetReward() {
    auto rewards = Get<engine::Optional<ObjectiveRewardSystem::IRewardService>>();
    if (!rewards) {
        engine::Log::Warning("Cabin {0}: no reward service; the man gives no prize", Name());
        return;
    }
    engine::Transform* point = _toiletPaperPoint.Get() ? _toiletPaperPoint.Get() : &GetTransform();
    // The first prize is the fixed `_prizePrefab`; once the objective is marked used, the reward
    // service supplies the prize, which may be a customisation item or trash.
    if (rewards->IsObjectiveUsed(ObjectiveType::ManOnToilet)) {
        const ObjectiveRewardSystem::RewardData reward = rewards->GetReward(ObjectiveType::ManOnToilet);
        if (reward.Type == RewardType::CustomizationItem && reward.Reward) {
            reward.Reward->GetTransform().SetPosition(point->Position());
            reward.Reward->GetTransform().SetRotation(engine::Quaternion::identity);
            if (auto* item = reward.Reward->GetComponent<Customization::ICustomizable>()) {
                MovePrizeToInventory(*item);
            }
        } else if (reward.Type == RewardType::Trash && reward.Reward) {
            engine::Transform& transform = reward.Reward->GetTransform();
            transform.SetPosition(point->Position());
            transform.SetRotation(point->Rotation());
            transform.SetLocalScale(engine::Vector3::one);
            reward.Reward->SetActive(true);
        }
    } else {
        engine::InstantiateParams params;
        params.position = point->Position();
        params.rotation = point->Rotation();
        engine::GameObject* prize = InteractableObjectsBase::SpawnTemplate(
            _prizePrefab.Key(), params, Get<engine::Optional<engine::DiContainer>>().get());
        if (auto* item = prize ? prize->GetComponent<Customization::ICustomizable>() : nullptr) {
            MovePrizeToInventory(*item);
        } else {
            engine::Log::Warning("Cabin {0}: the first prize {1} is no customisation item", Name(),
                                 _prizePrefab);
        }
    }
    // Marking has to follow the IsObjectiveUsed check above; done before it, the first prize would
    // come from the service instead of the prefab.
    rewards->MarkAsUsed(ObjectiveType::ManOnToilet);
}

void Cabin::MovePrizeToInventory(Customization::ICustomizable& item) {
    Common::PresentCustomizationPrize(
        item, Get<engine::Optional<CameraRelated::Services::ICollectableObjectMovementService>>(),
        Get<engine::Optional<Customization::ICustomizationService>>(), Get<Navigator>());
}

void Cabin::OnDestroy() {
    // The completion callbacks hold a raw `this`, so the tweens must end with the cabin.
    _sequence.Kill(false);
    _paperTween.Kill(false);
    // A door may already be gone; one that outlives the cabin would otherwise call into a
    // destroyed object.
    if (_leftDoor) {
        _leftDoor->OnClick().Remove(_leftClick);
    }
    if (_rightDoor) {
        _rightDoor->OnClick().Remove(_rightClick);
    }
    // Released with its location during a door, rage or paper sequence: the input must not stay blocked.
    if (_inputBlocked) {
        RestoreInput();
    }
}

}  // namespace game::Locations::Bath::Props

ENGINE_REGISTER_COMPONENT(game::Locations::Bath::Props::Cabin);
