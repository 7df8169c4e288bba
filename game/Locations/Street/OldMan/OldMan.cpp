/*
 * Plays the old man's two reactions, rage and being pleased. A tap only executes the service's
 * rage command; OnRage, subscribed to it in Start, then sets the trigger and shows the bubble, so
 * a rage executed elsewhere takes the same path. Interact is the other path: it consumes the
 * teeth, saves the ladder as opened and leaves its lowering to a delayed task. Both paths share
 * _cts and _bubbleTween, and each cancels the pending hide before touching the bubble.
 */
#include "game/Locations/Street/OldMan/OldMan.h"

#include "engine/anim/Animator.h"
#include "engine/async/Wait.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "engine/tween/Tweens.h"
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"
#include "game/World/InteractableObjectsBase/IControlDestroy.h"
#include "game/World/InteractableObjectsBase/StatableObject.h"

namespace game::Locations::Street::OldMan {

using InteractableObjectsBase::ObjectType;
using InteractableObjectsBase::StatableObject;

void OldMan::OwnFields(engine::FieldVisitor& v) {
    // Required, yet the uses below still test each reference, so a null one skips only its own
    // effect.
    v(ENGINE_FIELD(_clickable), engine::Required);
    v(ENGINE_FIELD(_animator), engine::Required);
    v(ENGINE_FIELD(_bubble), engine::Required);
    v(ENGINE_FIELD(_teethInHand), engine::Required);
    v(ENGINE_FIELD(_teeth), engine::Required);
}

void OldMan::Construct() {
    _rageKey = engine::Animator::StringToHash(RAGE_TRIGGER);
    _pleasedKey = engine::Animator::StringToHash(PLEASED_TRIGGER);
    _watchKey = engine::Animator::StringToHash(WATCH_TRIGGER);
}

void OldMan::Start() {
    IOldManService& service = *Get<IOldManService>();
    // Checked before anything is subscribed. The early return leaves _started false, which keeps
    // Update idle.
    if (service.LadderOpened()) {
        engine::Log::Info("OldMan: the ladder is open; he is gone");
        engine::Object::Destroy(GetGameObject());
        return;
    }
    if (engine::Transform* bubble = _bubble.Get()) {
        bubble->SetLocalScale(engine::Vector3::zero);
    }
    if (auto* clickable = _clickable.Get()) {
        _click = clickable->OnClick().Add(this, &OldMan::StartRageInteraction);
    }
    _disposable.Add(service.RageInteraction().AsObservable().Subscribe([this](engine::Unit) { OnRage(); }));
    _started = true;
}

void OldMan::Update() {
    if (!_started) {
        return;
    }
    _watchAnimTimer += engine::Time::DeltaTime();
    if (_watchAnimTimer >= WATCH_PERIOD) {
        // Restarts from zero and drops the overshoot: with 0.3 s frames the trigger fires at 4.2
        // s, and the next period counts from there.
        _watchAnimTimer = 0;
        if (engine::Animator* animator = _animator.Get()) {
            animator->SetTrigger(_watchKey);
        }
    }
}

void OldMan::OnDestroy() {
    _started = false;
    if (auto* clickable = _clickable.Get()) {
        clickable->OnClick().Remove(_click);
    }
    _disposable.Dispose();
    _bubbleTween.Kill();
    // Ends a pending ShowBubble wait, which would otherwise go on to use members of a destroyed
    // object.
    if (_cts) {
        _cts->Cancel();
        _cts->Dispose();
        _cts.reset();
    }
}

bool OldMan::IsInteractable(const StatableObject& object) const {
    return object.GetObjectType() == ObjectType::Teeth && !Get<IOldManService>()->LadderOpened();
}

void OldMan::StartRageInteraction() {
    IOldManService& service = *Get<IOldManService>();
    if (!service.LadderOpened()) {
        service.RageInteraction().Execute();
    }
}

void OldMan::OnRage() {
    engine::Log::Info("OldMan: he rages");
    if (engine::Animator* animator = _animator.Get()) {
        animator->SetTrigger(_rageKey);
    }
    // Without this cancel an older wait would hide the newer bubble: with rages at 0 s and 2 s it
    // would vanish at 3 s instead of 5 s.
    if (_cts) {
        _cts->Cancel();
    }
    _cts = std::make_unique<engine::CancellationTokenSource>();
    ShowBubble(_cts->Token()).Forget();
}

engine::Task<> OldMan::ShowBubble(engine::CancellationToken token) {
    engine::Transform* bubble = _bubble.Get();
    if (!bubble) {
        co_return;
    }
    bubble->SetLocalScale(engine::Vector3::zero);
    _bubbleTween.Kill();
    _bubbleTween = engine::Tweens::Scale(*bubble, 1.0f, DURATION);
    // NoThrow reports a cancel as a status. The wait starts together with the 0.3 s growth, so the
    // bubble stands at full size for about 2.7 s.
    const engine::WaitStatus status =
        co_await engine::Delay(static_cast<float>(BUBBLE_HIDE_TIME), token).NoThrow();
    if (status != engine::WaitStatus::Completed) {
        co_return;  // a newer rage, the teeth or the end of the old man took the bubble over
    }
    HideBubble();
}

void OldMan::HideBubble() {
    _bubbleTween.Kill();
    if (engine::Transform* bubble = _bubble.Get()) {
        _bubbleTween = engine::Tweens::Scale(*bubble, 0.0f, DURATION);
    }
}

void OldMan::Interact(StatableObject& object) {
    if (!IsInteractable(object)) {
        return;
    }
    ProcessTeeth(object);
    if (engine::GameObject* inHand = _teethInHand.Get()) {
        inHand->SetActive(true);
    }
    // The bubble is hidden right below, so the pending wait must not hide it again.
    if (_cts) {
        _cts->Cancel();
    }
    HideBubble();
    if (engine::Animator* animator = _animator.Get()) {
        animator->SetTrigger(_pleasedKey);
    }
    std::shared_ptr<IOldManService> service = Get<IOldManService>();
    // Saved before the delay, so the opening doesn't depend on the wait finishing. From here on,
    // further teeth and taps are refused.
    service->OpenLadder();
    OpenLadderLater(std::move(service)).Forget();
}

void OldMan::ProcessTeeth(StatableObject& teeth) {
    engine::GameObject& object = teeth.GetGameObject();
    if (auto* savable = object.GetComponent<InteractableObjectsBase::IControlDestroy>()) {
        savable->SetControlDestroy(true);
    }
    // The mark and the id are handled while the object still exists, before the picker removes it.
    // Teeth without an id skip the restore service.
    if (!teeth.Id().empty()) {
        Get<ObjectsRestore::IObjectsRestoreService>()->ProcessObject(teeth.Id());
    }
    engine::Log::Info("OldMan: the teeth {0} ({1}) are his now", object.Name(),
                      teeth.Id().empty() ? "no id" : teeth.Id());
    Get<Inventory::ICollectableItemPicker>()->RemovePickedItem(true);
    // Teeth that the picker did not hold (let go by other means) go as well.
    if (!object.IsDestroyRequested()) {
        engine::Object::Destroy(object);
    }
}

engine::Task<> OldMan::OpenLadderLater(std::shared_ptr<IOldManService> service) {
    // Takes no token, so cancelling _cts doesn't stop the lowering.
    co_await engine::Delay(LADDER_DELAY);
    service->MoveLadder().Execute();
}

void OldMan::InsertTeeth() {
    // Reverses the activation done in Interact.
    if (engine::GameObject* inHand = _teethInHand.Get()) {
        inHand->SetActive(false);
    }
    if (engine::GameObject* teeth = _teeth.Get()) {
        teeth->SetActive(true);
    }
}

}  // namespace game::Locations::Street::OldMan

ENGINE_REGISTER_COMPONENT(game::Locations::Street::OldMan::OldMan);
