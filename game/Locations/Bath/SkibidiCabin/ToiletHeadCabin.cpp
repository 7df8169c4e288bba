/*
 * Runs the cabin from lock to prize by reacting to clicks, door changes and the zone's exit. Start
 * loads the saved lock state and wires the listeners; EntryInteraction starts work on the lock,
 * HandleLockerOpened saves the unlock and clicks the doors, and the door subscription shows or
 * hides the head. KillHead marks the head as gone and reports the interaction finished, while
 * ExitAsync returns the camera, spawns a prize if one is due and resets for the next entry. These
 * steps are steered by _isActive and _skibidiExist.
 */
#include "game/Locations/Bath/SkibidiCabin/ToiletHeadCabin.h"

#include "engine/async/Wait.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/Locations/Bath/SkibidiCabin/CabinLocker.h"
#include "game/Locations/Bath/SkibidiCabin/ToiletHead.h"
#include "game/Locations/Bath/SkibidiCabin/ToiletHeadCabinDoors.h"
#include "game/Locations/Bath/SkibidiCabin/ToiletPrizeController.h"
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"
#include "game/Player/GameStateService/InteractionStateArgs.h"

namespace game::Locations::Bath::SkibidiCabin {

using ObjectiveRewardSystem::ObjectiveType;
using Collector = engine::Optional<GameStateService::IInteractionZoneCollector>;
using Zoom = engine::Optional<CameraRelated::Services::IZoomCameraService>;
using Audio = engine::Optional<Core::Services::Audio::IAudioService>;

void ToiletHeadCabin::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_itemToDisable));
    v(ENGINE_FIELD(_trigger), engine::Required);
    v(ENGINE_FIELD(_doors), engine::Required);
    v(ENGINE_FIELD(_skibidiToilet));
    v(ENGINE_FIELD(_defaulToilet));
    v(ENGINE_FIELD(_availableClickableObjects));
    v(ENGINE_FIELD(_defaultPosition));
    v(ENGINE_FIELD(_locker), engine::Required);
    v(ENGINE_FIELD(_hideLockerParticle));
    v(ENGINE_FIELD(_cameraLockPosition));
    v(ENGINE_FIELD(_head), engine::Required);
    v(ENGINE_FIELD(_killTrigger), engine::Required);
    v(ENGINE_FIELD(_killParticle));
    v(ENGINE_FIELD(_cameraHeadPosition));
    v(ENGINE_FIELD(_prizeController), engine::Required);
}

bool ToiletHeadCabin::LockState() const {
    // Reads as locked until SetupCabin has fetched the save container.
    return _lockState && _lockState->Item();
}

bool ToiletHeadCabin::PrizeState() const {
    return _prizeController && _prizeController->PrizeTaken();
}

bool ToiletHeadCabin::CoolDown() const {
    auto rewards = Get<engine::Optional<ObjectiveRewardSystem::IRewardService>>();
    // Without a reward service there is no cooldown.
    return rewards && rewards->CheckForCoolDown(ObjectiveType::SkibidiToilet);
}

void ToiletHeadCabin::PlaySound(const char* sound, bool loop) {
    if (auto audio = Get<Audio>()) {
        audio->PlaySound(sound, 0.5f, loop, 1.0f, {});
    }
}

void ToiletHeadCabin::StopSound(const char* sound) {
    if (auto audio = Get<Audio>()) {
        audio->StopSound(sound, {});
    }
}

void ToiletHeadCabin::Start() {
    if (!Get<engine::Optional<Core::Services::Saving::ISavingService>>()) {
        engine::Log::Warning("ToiletHeadCabin {0}: no saving service; the cabin stays idle", Name());
        return;
    }
    // OnDestroy cleans up only when this is set. SetupCabin uses the saving service without
    // testing it, so it must stay behind the check above.
    _set = true;
    SetupCabin();
    if (auto collector = Get<Collector>()) {
        collector->Register(*this);
        _registered = true;
    } else {
        engine::Log::Warning("ToiletHeadCabin {0}: no zone collector; the cabin raises no interaction",
                             Name());
    }
}

void ToiletHeadCabin::SetupCabin() {
    _head->Hide().Forget();
    _lockState = Get<engine::Optional<Core::Services::Saving::ISavingService>>()->GetPackage<bool>(
        SAVE_KEY_FOR_LOCK, false);
    _prizeController->SetPrizeCreated(false);
    // A lock opened in an earlier visit leaves nothing to solve, so the locker and its trigger are
    // switched off and the doors are unblocked from the start.
    if (_lockState->Item()) {
        _locker->GetGameObject().SetActive(false);
        _doors->SetBlockState(false);
        _trigger->GetGameObject().SetActive(false);
    } else {
        _doors->SetBlockState(true);
        _triggerClick = _trigger->OnClick().Add(this, &ToiletHeadCabin::EntryInteraction);
    }
    // This return skips the door subscription, so during a cooldown opening the doors neither
    // shows the head nor starts the interaction through HandleDoorStateUpdate.
    if (CoolDown()) {
        engine::Log::Info("ToiletHeadCabin {0}: the prize rests; no head in this visit", Name());
        return;
    }
    _disposables.Add(_doors->IsClosed().Subscribe([this](bool closed) {
        HandleDoorStateUpdate(closed).Forget();
        if (!closed) {
            ShowHead();
        } else {
            HideHead().Forget();
        }
    }));
}

void ToiletHeadCabin::EntryInteraction() {
    if (_isActive) {
        return;
    }
    CastInteractionGameState();
    _trigger->GetGameObject().SetActive(false);
    _isActive = true;
    if (auto zoom = Get<Zoom>(); zoom && _cameraLockPosition) {
        zoom->Zoom(_cameraLockPosition->Position(), 0.0f, engine::Ease::Linear, true).Forget();
    }
    _locker->EnableLocker();
    // Removing before adding keeps this to one subscription, so one opening is not handled twice.
    _locker->OnLockOpened().Remove(this, &ToiletHeadCabin::OnLockerOpened);
    _locker->OnLockOpened().Add(this, &ToiletHeadCabin::OnLockerOpened);
    DisposeToken();
    // The source lasts for one interaction: its token is canceled by ExitAsync through
    // DisposeToken, or with the component through the linked destroy token.
    _ctx.emplace(engine::CancellationTokenSource::CreateLinked({DestroyToken()}));
}

void ToiletHeadCabin::CastInteractionGameState() {
    if (_onInteractionTriggered.Empty()) {
        return;
    }
    auto args = std::make_shared<GameStateService::InteractionStateArgs>(
        "game::Locations::Bath::SkibidiCabin::ToiletHeadCabin");
    args->ItemsToDisable = _itemToDisable;
    // Both actions capture a copy of the list and not the cabin, so they can run without touching
    // this object. Each reference is tested when the action runs, because its object may be gone
    // by then.
    std::vector<engine::Ref<Cat::PropsInteraction::ClickableObject>> available = _availableClickableObjects;
    args->OnEntryAction = [available] {
        for (const auto& clickable : available) {
            if (clickable) {
                clickable->SetInputRelation(false);
            }
        }
    };
    args->OnExitAction = [available] {
        for (const auto& clickable : available) {
            if (clickable) {
                clickable->SetInputRelation(true);
            }
        }
    };
    _onInteractionTriggered.Raise(*this, args);
}

void ToiletHeadCabin::DisposeToken() {
    if (!_ctx) {
        return;
    }
    // The source leaves _ctx before it is canceled, so code that runs because of the cancel finds
    // no current source, and a nested call to this method returns at once.
    engine::CancellationTokenSource old = std::move(*_ctx);
    _ctx.reset();
    if (!old.IsCancellationRequested()) {
        old.Cancel();
    }
    old.Dispose();
}

engine::Task<> ToiletHeadCabin::HandleLockerOpened() {
    _locker->OnLockOpened().Remove(this, &ToiletHeadCabin::OnLockerOpened);
    _doors->SetBlockState(false);
    _doors->SetInteractionState(false);
    // Stored before the wait below, so leaving while the effect plays still keeps the cabin
    // unlocked.
    _lockState->SetItem(true);
    float wait = 0;
    if (engine::ParticleSystem* particle = _hideLockerParticle.Get()) {
        particle->Play();
        wait = particle->TotalDuration();
    }
    _locker->GetGameObject().SetActive(false);
    engine::Log::Info("ToiletHeadCabin {0}: unlocked for good", Name());
    const engine::CancellationToken token = _ctx ? _ctx->Token() : DestroyToken();
    // NoThrow turns a cancel into a status. If the interaction ends during the effect, the method
    // stops here and the doors get no click from it.
    const engine::WaitStatus waited = co_await engine::Delay(wait, token).NoThrow();
    if (waited == engine::WaitStatus::Canceled) {
        co_return;
    }
    // Interaction is switched on just for this click; afterwards it stays off until ExitAsync
    // turns it on again.
    _doors->SetInteractionState(true);
    _doors->DoorClick().Forget();
    _doors->SetInteractionState(false);
}

engine::Task<> ToiletHeadCabin::HandleDoorStateUpdate(bool isClose) {
    if (isClose || !_skibidiExist.Value()) {
        co_return;
    }
    _doors->SetInteractionState(false);
    float duration = 0;
    // If the lock was solved just now, the interaction is already running and the zoom to the head
    // gets a duration of 0.5. If the doors of an already unlocked cabin were opened, the
    // interaction starts here and the zoom gets a duration of 0.
    if (_isActive) {
        duration = _zoomSpeed;
    } else {
        _isActive = true;
        CastInteractionGameState();
    }
    if (auto zoom = Get<Zoom>(); zoom && _cameraHeadPosition) {
        co_await zoom->Zoom(*_cameraHeadPosition, duration, engine::Ease::Linear, false, DestroyToken());
    }
}

void ToiletHeadCabin::ShowHead() {
    if (!_skibidiExist.Value()) {
        return;
    }
    _head->Show();
    engine::Log::Info("ToiletHeadCabin {0}: the head pops out singing", Name());
    _toiletSequence.Kill(true);
    if (engine::GameObject* toilet = _skibidiToilet.Get()) {
        engine::Transform& transform = toilet->GetTransform();
        const engine::Vector3 scale = transform.LossyScale();
        _toiletSequence = engine::Tweens::Sequence();
        // One pulse lasts 0.5 s: 0.25 s down to 95 percent and 0.25 s back, so a scale of 2 goes
        // to 1.9 and returns to 2. The -1 repeats it until the sequence is killed, as HideHead
        // does.
        _toiletSequence
            .Append(engine::Tweens::Scale(transform, scale * 0.95f, 0.25f).SetEase(engine::Ease::OutBack))
            .Append(engine::Tweens::Scale(transform, scale, 0.25f).SetEase(engine::Ease::OutBack))
            .SetLoops(-1, engine::LoopType::Restart);
    }
    // The doors can open many times, and the flag keeps a second opening from adding the flush
    // handler again.
    if (!_killListening) {
        _killClick = _killTrigger->OnClick().Add(this, &ToiletHeadCabin::HandleKillTrigger);
        _killListening = true;
    }
    PlaySound(_showSound, true);
}

engine::Task<> ToiletHeadCabin::HideHead() {
    StopSound(_showSound);
    _toiletSequence.Kill(true);
    if (_killListening) {
        _killTrigger->OnClick().Remove(_killClick);
        _killListening = false;
    }
    _head->Hide().Forget();
    // KillHead awaits this short pause before it plays its particle; the door subscription forgets
    // the task and does not wait.
    co_await engine::Delay(0.15f, DestroyToken());
}

engine::Task<> ToiletHeadCabin::KillHead() {
    // Cleared before the waits, so doors that open in the meantime no longer show the head or
    // start an interaction.
    _skibidiExist.SetValue(false);
    FlushAnimation().Forget();
    const engine::CancellationToken token = DestroyToken();
    if (_head->Shown()) {
        co_await HideHead();
        if (engine::ParticleSystem* particle = _killParticle.Get()) {
            particle->Play();
        }
        PlaySound(_hideSound, false);
        // Together with the 0.15 s in HideHead, the finish is reported about 0.95 s after the
        // flush, when the 0.7 s turn of the control is over. A head that was not shown skips both
        // waits.
        co_await engine::Delay(0.8f, token);
    }
    engine::Log::Info("ToiletHeadCabin {0}: the head was flushed away", Name());
    _onInteractionFinished.Raise(*this);
}

engine::Task<> ToiletHeadCabin::FlushAnimation() {
    _flushSequence.Kill(false);
    engine::Transform& control = _killTrigger->GetTransform();
    // The x and y angles are kept, while z goes to 30 and then to a fixed 0 instead of the value
    // read here. A flush that interrupts another at z 12 therefore still ends at 0.
    const engine::Vector3 euler = control.EulerAngles();
    _flushSequence = engine::Tweens::Sequence();
    _flushSequence
        .Append(engine::Tweens::Rotate(control, {euler.x, euler.y, 30}, 0.35f).SetEase(engine::Ease::InQuart))
        .Append(engine::Tweens::Rotate(control, {euler.x, euler.y, 0}, 0.35f));
    co_await _flushSequence.WithCancellation(DestroyToken());
}

engine::Task<> ToiletHeadCabin::ExitAsync() {
    // Canceling first keeps a HandleLockerOpened that is still waiting from clicking the doors
    // after the exit has begun.
    DisposeToken();
    const engine::CancellationToken token = DestroyToken();
    if (auto zoom = Get<Zoom>(); zoom && _defaultPosition) {
        co_await zoom->Return(0.0f, _defaultPosition->Position(), engine::Ease::Linear, false, token);
    }
    // A prize is due only once the head has been flushed; the second test keeps a later exit from
    // spawning another while one is marked as created.
    if (!_skibidiExist.Value() && !_prizeController->PrizeCreated()) {
        co_await SpawnPrize();
    }
    _doors->SetInteractionState(true);
    // The doors are clicked only if they stand open and no prize has been created; with a prize
    // they are left as they are.
    if (!_doors->IsClosed().Value() && !_prizeController->PrizeCreated()) {
        _doors->DoorClick().Forget();
    }
    _isActive = false;
    _locker->DisableLocker();
    _locker->OnLockOpened().Remove(this, &ToiletHeadCabin::OnLockerOpened);
    // The entry trigger comes back only while the cabin is still locked: leaving an unsolved lock
    // turns it on for another try, and after the unlock it stays off.
    _trigger->GetGameObject().SetActive(!_locker->IsOpen() && !LockState());
}

engine::Task<> ToiletHeadCabin::SpawnPrize() {
    // During a cooldown the toilets are swapped without a prize.
    if (CoolDown()) {
        SetDefaultToilet();
        co_return;
    }
    const engine::CancellationToken token = DestroyToken();
    if (engine::GameObject* toilet = _skibidiToilet.Get()) {
        engine::Transform& transform = toilet->GetTransform();
        const engine::Vector3 scale = transform.LossyScale();
        _toiletSequence = engine::Tweens::Sequence();
        _toiletSequence
            .Append(engine::Tweens::Scale(transform, scale * 0.8f, 0.25f).SetEase(engine::Ease::OutBack))
            .Append(engine::Tweens::Scale(transform, scale, 0.25f).SetEase(engine::Ease::OutBack));
    }
    // The prize is started at 0.25 s, when the shrink to 80 percent ends, and the toilets are
    // swapped at 0.5 s, when the growth back ends.
    co_await engine::Delay(0.25f, token);
    _prizeController->CreatePrize().Forget();
    co_await engine::Delay(0.25f, token);
    SetDefaultToilet();
}

void ToiletHeadCabin::SetDefaultToilet() {
    if (engine::GameObject* toilet = _skibidiToilet.Get()) {
        toilet->SetActive(false);
    }
    if (engine::GameObject* toilet = _defaulToilet.Get()) {
        toilet->SetActive(true);
    }
}

void ToiletHeadCabin::OnDestroy() {
    if (!_set) {
        return;
    }
    if (_registered) {
        if (auto collector = Get<Collector>()) {
            collector->Unregister(*this);
        }
    }
    // The door subscription and the interaction token go first, so neither a door change nor a
    // pending lock wait drives the cabin during the rest of the cleanup.
    _disposables.Clear();
    DisposeToken();
    _flushSequence.Kill(false);
    _toiletSequence.Kill(false);
    if (_trigger) {
        _trigger->OnClick().Remove(_triggerClick);
    }
    if (_killListening && _killTrigger) {
        _killTrigger->OnClick().Remove(_killClick);
    }
    StopSound(_showSound);
    StopSound(_hideSound);
}

}  // namespace game::Locations::Bath::SkibidiCabin

ENGINE_REGISTER_COMPONENT(game::Locations::Bath::SkibidiCabin::ToiletHeadCabin);
