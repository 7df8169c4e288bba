/*
 * Runs a bin whose lid answers taps, closes over a hiding cat and swallows trash dropped on it.
 * Taps come through HandleClick and dropped props through Interact, and both are refused while a
 * flight is under way. Interact starts TrashFlight, which opens the lid if necessary, moves the
 * item in, shuts the lid again, then registers and destroys the item. Delayed steps wait on the
 * destroy token, so they stop when the bin goes.
 */
#include "game/Locations/Street/Props/TrashContainer.h"

#include "engine/anim/Animator.h"
#include "engine/async/Wait.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "engine/tween/Tweens.h"
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"
#include "game/World/InteractableObjectsBase/DestroyControlled.h"
#include "game/World/InteractableObjectsBase/StatableObject.h"

namespace game::Locations::Street::Props {

void TrashContainer::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_animator), engine::Required);
    v(ENGINE_FIELD(_clickable), engine::Required);
    v(ENGINE_FIELD(_trashFlyPoint), engine::Required);
    v(ENGINE_FIELD(_insideContainerPoint), engine::Required);
}

void TrashContainer::Start() {
    if (auto* clickable = _clickable.Get()) {
        _click = clickable->OnClick().Add(this, &TrashContainer::HandleClick);
    }
}

void TrashContainer::OnDestroy() {
    // Set first, so a lid trigger requested from here on is dropped instead of reaching the
    // animator.
    _isDestroyed = true;
    if (auto* clickable = _clickable.Get()) {
        clickable->OnClick().Remove(_click);
    }
    _sequence.Kill();
}

void TrashContainer::SetAnimationTrigger(const std::string& trigger) {
    if (_isDestroyed) {
        return;
    }
    if (engine::Animator* animator = _animator.Get()) {
        animator->SetTrigger(trigger);
    }
}

void TrashContainer::Toggle() {
    // The trigger is picked from the state before the flip: a closed lid gets "Open" and only then
    // counts as open.
    SetAnimationTrigger(_isOpen ? CLOSE_TRIGGER : OPEN_TRIGGER);
    _isOpen = !_isOpen;
}

bool TrashContainer::OpenIfNeeded() {
    if (_isOpen) {
        return false;
    }
    Toggle();
    return true;
}

void TrashContainer::FirstCloseAnimation() {
    SetAnimationTrigger(CAT_INTERACTION_ANIMATION_TRIGGER);
}

void TrashContainer::FullCloseAnimation() {
    // Checked here as well as in SetAnimationTrigger, so that no reopening wait is started for a
    // destroyed bin.
    if (_isDestroyed) {
        return;
    }
    // The open flag is left alone: the lid shuts only for a second, so a bin marked open is open
    // again when the wait ends.
    SetAnimationTrigger(CAT_INSIDE_ANIMATION_TRIGGER);
    OpenAfterCatInside().Forget();
}

engine::Task<> TrashContainer::OpenAfterCatInside() {
    const engine::WaitStatus status =
        co_await engine::Delay(CAT_INSIDE_ANIMATION_DURATION, DestroyToken()).NoThrow();
    if (status != engine::WaitStatus::Completed) {
        co_return;  // the bin is gone: its animator is not touched
    }
    SetAnimationTrigger(CAT_OPEN_ANIMATION_TRIGGER);
}

void TrashContainer::HandleClick() {
    if (_interactionInProgress) {
        return;
    }
    if (!_isCatInside) {
        Toggle();
    }
    // Raised after the toggle, so handlers that read IsOpen see the new state.
    _trashContainerClicked.Raise();
}

bool TrashContainer::IsInteractable(const InteractableObjectsBase::StatableObject& object) const {
    return object.Trash() || InteractableObject::IsInteractable(object);
}

void TrashContainer::Interact(InteractableObjectsBase::StatableObject& object) {
    if (_interactionInProgress) {
        return;
    }
    // Other props take the base class's path and never set the busy flag.
    if (!object.Trash()) {
        InteractableObject::Interact(object);
        return;
    }
    // Set before the flight starts, so neither a tap nor a second item can move the lid meanwhile.
    _interactionInProgress = true;
    TrashFlight(engine::Ref<InteractableObjectsBase::StatableObject>(&object)).Forget();
}

// The item is held by a Ref because it may be destroyed during the flight, so it is looked up
// again after the wait.
engine::Task<> TrashContainer::TrashFlight(engine::Ref<InteractableObjectsBase::StatableObject> item) {
    const bool openedForThis = OpenIfNeeded();
    _sequence.Kill();
    engine::Transform& transform = item->GetTransform();
    // Both targets are read once, before the move, with the bin's own position standing in for a
    // missing point. The path takes 0.5 s up and 0.2 s in, 0.7 s in all.
    const engine::Vector3 above =
        _trashFlyPoint.Get() ? _trashFlyPoint->Position() : GetTransform().Position();
    const engine::Vector3 inside =
        _insideContainerPoint.Get() ? _insideContainerPoint->Position() : GetTransform().Position();
    _sequence = engine::Tweens::Sequence();
    _sequence.Append(engine::Tweens::Move(transform, above, FLY_UP_SECONDS))
        .Append(engine::Tweens::Move(transform, inside, FLY_IN_SECONDS));
    const engine::WaitStatus status = co_await _sequence.WithCancellation(DestroyToken()).NoThrow();
    if (status != engine::WaitStatus::Completed) {
        co_return;  // the bin is gone with its location: neither it nor the item is touched
    }
    // A lid that was already open before the drop stays open. This runs even if the item vanished
    // on its way.
    if (openedForThis) {
        Toggle();
    }
    InteractableObjectsBase::StatableObject* trash = item.Get();
    if (trash && !trash->IsDestroyRequested()) {
        // An item without an id is still destroyed but not registered. Registration comes before
        // destruction because it reads the item's id and types.
        if (!trash->Id().empty()) {
            Get<ObjectsRestore::IObjectsRestoreService>()->ProcessObject(
                {trash->Id(), trash->GetObjectType(), trash->GetObjectUpdateType()});
        }
        engine::Log::Info("TrashContainer {0}: trash {1} ({2}) thrown away{3}", Name(), trash->Name(),
                          trash->Id(), trash->Id().empty() ? ", not registered" : ", registered");
        InteractableObjectsBase::DestroyControlled(trash->GetGameObject());
    } else {
        engine::Log::Info("TrashContainer {0}: the trash was destroyed on its way in", Name());
    }
    // Lowered last, on both outcomes above, so the bin accepts taps and props again.
    _interactionInProgress = false;
}

}  // namespace game::Locations::Street::Props

ENGINE_REGISTER_COMPONENT(game::Locations::Street::Props::TrashContainer);
