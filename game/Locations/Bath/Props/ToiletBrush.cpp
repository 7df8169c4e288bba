/*
 * Turns contacts of the brush head into cat animations while the brush is held. The connector's
 * grab event starts the observing of the head's collider and a release ends it. Contacts with the
 * cat start the pleasure animation, and the end of contact or a release schedules the idle one
 * after a delay. Both paths share one tween, so a new touch cancels an idle that is still pending.
 */
#include "game/Locations/Bath/Props/ToiletBrush.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"

namespace game::Locations::Bath::Props {

void ToiletBrush::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_collider), engine::Required);
}

bool ToiletBrush::CatLayer(const engine::Collision& collision) {
    const int catLayer = engine::LayerMask::NameToLayer(CAT_LAYER_NAME);
    const int bodyLayer = engine::LayerMask::NameToLayer(CAT_BODY_LAYER_NAME);
    auto onCatLayer = [catLayer, bodyLayer](const engine::GameObject* object) {
        return object && (object->Layer() == catLayer || object->Layer() == bodyLayer);
    };
    const engine::Collider* other = collision.GetCollider();
    // The collider and the collision may name different objects, so either one being on a cat
    // layer is enough.
    return onCatLayer(other ? &other->GetGameObject() : nullptr) || onCatLayer(collision.GetGameObject());
}

void ToiletBrush::Start() {
    _rigidbody = GetComponent<engine::Rigidbody>();
    auto& connector = *Get<Cat::PropsInteraction::IRigidbodyConnectorService>();
    _connectedHandle = connector.BodyConnected().Add(this, &ToiletBrush::BodyConnected);
    _releasedHandle = connector.BodyReleased().Add(this, &ToiletBrush::BodyReleased);
}

void ToiletBrush::BodyConnected(engine::Rigidbody* body) {
    engine::Rigidbody* own = _rigidbody.Get();
    // The event is raised for whatever body is grabbed; other props must not start the rubbing.
    if (!own || body != own) {
        return;
    }
    StartObserving();
    _connected = true;
}

void ToiletBrush::BodyReleased(engine::Rigidbody*, bool) {
    // Any release ends the rubbing: the finger holds one body at a time.
    StopObserving();
    _connected = false;
    if (_catPleasuring) {
        SetIdleAnimation();
    }
}

void ToiletBrush::StartObserving() {
    // Drops earlier handlers first, so that a second grab without a release between does not
    // register them twice.
    StopObserving();
    engine::Collider* head = _collider.Get();
    if (!head) {
        return;
    }
    _contactEnter = head->CollisionEnter().Add([this](const engine::Collision& collision) {
        if (CatLayer(collision)) {
            Get<Cat::ICatAnimationService>()->ResetTrigger(Cat::CatAnimation::IDLE);
            ShowPleasureAnimation();
        }
    });
    // Repeats the call while contact lasts. If one part of the cat leaves the head while another
    // still touches it, the next stay cancels the idle that the exit scheduled.
    _contactStay = head->CollisionStay().Add([this](const engine::Collision& collision) {
        if (CatLayer(collision)) {
            ShowPleasureAnimation();
        }
    });
    _contactExit = head->CollisionExit().Add([this](const engine::Collision& collision) {
        if (CatLayer(collision)) {
            SetIdleAnimation();
        }
    });
    _observing = true;
}

void ToiletBrush::StopObserving() {
    if (!_observing) {
        return;
    }
    // Cleared even when the collider is gone, so a later StartObserving begins from a clean state.
    _observing = false;
    if (engine::Collider* head = _collider.Get()) {
        head->CollisionEnter().Remove(_contactEnter);
        head->CollisionStay().Remove(_contactStay);
        head->CollisionExit().Remove(_contactExit);
    }
}

void ToiletBrush::ShowPleasureAnimation() {
    _stopAnimationTween.Kill();
    Get<Cat::ICatAnimationService>()->SetCatAnimation(Cat::CatAnimation::PLEASURE).Forget();
    _catPleasuring = true;
}

// The flag drops at once, not after the delay, so a release after the contact ended does not
// restart the wait. With an exit at 1.0 s and a release at 1.2 s, idle still comes at 1.3 s.
void ToiletBrush::SetIdleAnimation() {
    _stopAnimationTween.Kill();
    _stopAnimationTween =
        engine::Tweens::DelayedCall(
            IDLE_DELAY,
            [this] { Get<Cat::ICatAnimationService>()->SetCatAnimation(Cat::CatAnimation::IDLE).Forget(); },
            true)
            .SetLink(GetGameObject());
    _catPleasuring = false;
}

void ToiletBrush::OnDestroy() {
    _stopAnimationTween.Kill();
    // The handlers capture this, so they must leave the collider before the brush is gone.
    StopObserving();
    auto& connector = *Get<Cat::PropsInteraction::IRigidbodyConnectorService>();
    connector.BodyConnected().Remove(_connectedHandle);
    connector.BodyReleased().Remove(_releasedHandle);
}

}  // namespace game::Locations::Bath::Props

ENGINE_REGISTER_COMPONENT(game::Locations::Bath::Props::ToiletBrush);
