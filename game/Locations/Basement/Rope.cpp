/*
 * Moves a cord, and a bulb if one is set, with tween sequences and turns clicks into an event.
 * SetVisible and PlayRopeAnimation share one _sequence, and each kills what it held before
 * building anew; while it plays, OnClick drops clicks. Both end their moves at the recorded rest
 * positions, so these must be taken before anything shifts the objects.
 */
#include "game/Locations/Basement/Rope.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/json/FieldVisitor.h"
#include "engine/tween/Tweens.h"
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"

namespace game::Locations::Basement {

void Rope::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_clickable), engine::Required);
    v(ENGINE_FIELD(_lightBulbTransform));
}

void Rope::TakeRestPositions() {
    // Awake and SetVisible both call this; a second reading in mid-drop would record a displaced
    // point as the rest position.
    if (_hasRestPositions) {
        return;
    }
    _hasRestPositions = true;
    _initialRopePosition = GetTransform().Position();
    if (engine::Transform* bulb = _lightBulbTransform.Get()) {
        _initialBulbPosition = bulb->Position();
    }
}

void Rope::Awake() {
    TakeRestPositions();
    if (auto* clickable = _clickable.Get()) {
        _clickHandle = clickable->OnClick().Add(this, &Rope::OnClick);
    }
}

void Rope::OnDestroy() {
    // The pull's callback captures this, so the sequence must not outlive the component.
    _sequence.Kill();
    if (auto* clickable = _clickable.Get()) {
        clickable->OnClick().Remove(_clickHandle);
    }
}

void Rope::SetVisible(bool value, bool animated) {
    // Activating a cord that never woke runs its Awake here, which takes the rest positions.
    GetGameObject().SetActive(value);
    engine::Transform* bulb = _lightBulbTransform.Get();
    if (bulb) {
        bulb->GetGameObject().SetActive(value);
    }
    TakeRestPositions();
    _sequence.Kill();
    _sequence = {};
    if (value && animated) {
        engine::Transform& cord = GetTransform();
        // A cord resting at height 3 starts at 5, waits there 0.8 s and falls in 0.4 s, so clicks
        // are refused for 1.2 s.
        cord.SetPosition(_initialRopePosition + engine::Vector3::up * DROP_HEIGHT);
        _sequence = engine::Tweens::Sequence();
        _sequence.AppendInterval(DROP_DELAY);
        _sequence.Append(
            engine::Tweens::Move(cord, _initialRopePosition, DROP_DURATION).SetEase(engine::Ease::OutBack));
        // Join runs the bulb's move alongside the cord's, after the same delay; Append would drop
        // it afterwards.
        if (bulb) {
            bulb->SetPosition(_initialBulbPosition + engine::Vector3::up * DROP_HEIGHT);
            _sequence.Join(engine::Tweens::Move(*bulb, _initialBulbPosition, DROP_DURATION)
                               .SetEase(engine::Ease::OutBack));
        }
        _sequence.SetLink(GetGameObject());
    }
    _canBeClicked = value;
}

void Rope::OnClick() {
    if (!_canBeClicked || _sequence.IsPlaying()) {
        return;
    }
    PlayRopeAnimation();
}

void Rope::PlayRopeAnimation() {
    _sequence.Kill();
    engine::Transform& cord = GetTransform();
    _sequence = engine::Tweens::Sequence();
    _sequence.Append(engine::Tweens::Move(cord,
                                          _initialRopePosition + engine::Vector3::down * ANIMATION_OFFSET,
                                          ANIMATION_DURATION)
                         .SetEase(engine::Ease::InSine));
    _sequence.AppendCallback([this] { _ropeClicked.Raise(); });
    _sequence.Append(
        engine::Tweens::Move(cord, _initialRopePosition, ANIMATION_DURATION).SetEase(engine::Ease::OutSine));
    // The pause belongs to the sequence, so IsPlaying stays true for 0.2 + 0.2 + 2.0 = 2.4 s after
    // a pull.
    _sequence.AppendInterval(PULL_PAUSE);
    _sequence.SetLink(GetGameObject());
}

}  // namespace game::Locations::Basement

ENGINE_REGISTER_COMPONENT(game::Locations::Basement::Rope);
