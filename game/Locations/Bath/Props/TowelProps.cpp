/*
 * Passes taps on the towel to its animator as a trigger. Awake settles which clickable to use,
 * Start subscribes to it and OnDestroy unsubscribes, so the clickable must be known before Start
 * runs.
 */
#include "game/Locations/Bath/Props/TowelProps.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/json/FieldVisitor.h"
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"

namespace game::Locations::Bath::Props {

void TowelProps::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_clickableObject));
    v(ENGINE_FIELD(_animator), engine::Required);
}

void TowelProps::Awake() {
    _hashAnim = engine::Animator::StringToHash(INTERACT_TRIGGER);
    // A clickable set in the fields wins; otherwise the one on the towel's own object is used.
    if (!_clickableObject.Get()) {
        _clickableObject = GetComponent<Cat::PropsInteraction::ClickableObject>();
    }
}

void TowelProps::Start() {
    // With no clickable at all the towel simply does not react to taps.
    if (auto* clickable = _clickableObject.Get()) {
        _click = clickable->OnClick().Add(this, &TowelProps::Interact);
    }
}

void TowelProps::Interact() {
    if (engine::Animator* animator = _animator.Get()) {
        animator->SetTrigger(_hashAnim);
    }
}

void TowelProps::OnDestroy() {
    if (auto* clickable = _clickableObject.Get()) {
        clickable->OnClick().Remove(_click);
    }
}

}  // namespace game::Locations::Bath::Props

ENGINE_REGISTER_COMPONENT(game::Locations::Bath::Props::TowelProps);
