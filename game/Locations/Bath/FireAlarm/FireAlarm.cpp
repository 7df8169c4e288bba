/*
 * Turns taps into changes of the shared fire-alarm state and runs the tweens, lamps, bells and
 * siren that go with them. Start hooks up the click and subscribes to the state; OnClick picks
 * OpenCase or StartSignal by the current value. The state lives in the service, so a NOT_WORK set
 * from elsewhere reaches StopSignal through the subscription. One tween handle serves first the
 * case, then the button.
 */
#include "game/Locations/Bath/FireAlarm/FireAlarm.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "engine/tween/Tweens.h"
#include "game/Locations/Bath/Props/SoundBellProps.h"
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"

namespace game::Locations::Bath::FireAlarm {

using GameLocations::FireAlarmState;

void FireAlarm::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_clickableObject));
    v(ENGINE_FIELD(_fireAlarmCase), engine::Required);
    v(ENGINE_FIELD(_fireAlarmButton), engine::Required);
    v(ENGINE_FIELD(_finishButtonTransform), engine::Required);
    v(ENGINE_FIELD(_fireAlarmAnimators));
    v(ENGINE_FIELD(_bellProps));
    v(ENGINE_FIELD(_needCatDistancePoint));
}

void FireAlarm::Start() {
    if (!Get<GameLocations::IFireAlarmStateService>()) {
        engine::Log::Warning("FireAlarm: no fire-alarm state service, the alarm stays idle");
        return;
    }
    // A reference set in the fields wins; otherwise the clickable on the alarm's own object is
    // used.
    if (!_clickableObject) {
        _clickableObject.Reset(GetGameObject().GetComponent<Cat::PropsInteraction::ClickableObject>());
    }
    if (_clickableObject) {
        _click = _clickableObject->OnClick().Add(this, &FireAlarm::OnClick);
    } else {
        engine::Log::Error("FireAlarm: no clickable object on " + GetGameObject().Name());
    }
    auto& alarm = *Get<GameLocations::IFireAlarmStateService>();
    alarm.SetNeedCatDistancePoint(_needCatDistancePoint.Get());
    _disposable = alarm.CurrentFireAlarmState().Subscribe([this](FireAlarmState state) {
        if (state == FireAlarmState::NOT_WORK) {
            StopSignal();
        }
    });
}

void FireAlarm::OnDestroy() {
    if (!Get<GameLocations::IFireAlarmStateService>()) {
        return;
    }
    // Set while the subscription is still alive, so that StopSignal silences the siren and
    // effects; disposing first would leave them running.
    Get<GameLocations::IFireAlarmStateService>()->SetFireAlarmState(FireAlarmState::NOT_WORK);
    if (_clickableObject) {
        _clickableObject->OnClick().Remove(_click);
    }
    if (_disposable) {
        _disposable->Dispose();
        _disposable.reset();
    }
    _tween.Kill();
}

void FireAlarm::OnClick() {
    switch (Get<GameLocations::IFireAlarmStateService>()->CurrentFireAlarmState().Value()) {
        case FireAlarmState::CLOSED:
            OpenCase();
            break;
        case FireAlarmState::OPENED:
            StartSignal().Forget();
            break;
        case FireAlarmState::SIGNAL:
        case FireAlarmState::NOT_WORK:
            break;
    }
}

void FireAlarm::OpenCase() {
    engine::Log::Info("FireAlarm: OPENED");
    // The state changes before the case has turned, so a tap during that second already reaches
    // StartSignal, which waits for the case.
    Get<GameLocations::IFireAlarmStateService>()->SetFireAlarmState(FireAlarmState::OPENED);
    _tween = engine::Tweens::LocalRotate(*_fireAlarmCase, {0, 0, 0}, 1.0f);
}

engine::Task<> FireAlarm::StartSignal() {
    const engine::Tween caseTween = _tween;
    // Tapped 0.2 s into the case's 1 s turn, this waits the other 0.8 s; with 0.4 s for the
    // button, SIGNAL comes 1.2 s after that tap.
    const engine::WaitStatus opened = co_await caseTween.WithCancellation(DestroyToken()).NoThrow();
    // The alarm was destroyed during the wait, so its members must not be touched any more.
    if (opened == engine::WaitStatus::Canceled) {
        co_return;
    }
    // SIGNAL is raised from the move's completion, so the state stays OPENED while the button
    // travels. Only x changes.
    _tween = engine::Tweens::MoveX(*_fireAlarmButton, _finishButtonTransform->Position().x, 0.4f)
                 .OnComplete([this] {
                     engine::Log::Info("FireAlarm: SIGNAL");
                     Get<GameLocations::IFireAlarmStateService>()->SetFireAlarmState(FireAlarmState::SIGNAL);
                     for (const auto& animator : _fireAlarmAnimators) {
                         if (animator) {
                             animator->SetEnabled(true);
                         }
                     }
                     for (const auto& bell : _bellProps) {
                         if (bell) {
                             engine::Log::Info("FireAlarm: bells {0} sparkle", bell->GetGameObject().Name());
                             bell->PlayParticles();
                         }
                     }
                     if (const auto& audio = Get<Core::Services::Audio::IAudioService>()) {
                         audio->PlaySound(FARM_ALARM_CLIP_ID, 1.0f, false, 1.0f, nullptr);
                     }
                 });
}

void FireAlarm::StopSignal() {
    engine::Log::Info("FireAlarm: NOT_WORK");
    // Usually the state is NOT_WORK already, as the subscription led here. A repeated value must
    // not notify again, or this method and the callback would call each other without end.
    Get<GameLocations::IFireAlarmStateService>()->SetFireAlarmState(FireAlarmState::NOT_WORK);
    _tween.Kill();
    if (const auto& audio = Get<Core::Services::Audio::IAudioService>()) {
        audio->StopSound(FARM_ALARM_CLIP_ID, nullptr);
    }
    // Stopped here rather than in the clip's stop callback, which runs only while the clip still plays.
    StopEffects();
}

// Undoes what the button's completion switched on; unset references in either list are skipped.
void FireAlarm::StopEffects() {
    for (const auto& animator : _fireAlarmAnimators) {
        if (animator) {
            animator->SetEnabled(false);
        }
    }
    for (const auto& bell : _bellProps) {
        if (bell) {
            engine::Log::Info("FireAlarm: bells {0} stop", bell->GetGameObject().Name());
            bell->StopParticles();
        }
    }
}

}  // namespace game::Locations::Bath::FireAlarm

ENGINE_REGISTER_COMPONENT(game::Locations::Bath::FireAlarm::FireAlarm);
