/*
 * Bounces the hydrant when its clickable object is tapped. Start takes the resting scale and
 * subscribes to the click, HandleClick hands that scale to every bounce, and OnDestroy ends both
 * the subscription and the tween.
 */
#include "game/Locations/Street/Props/Hydrant.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "engine/tween/Tweens.h"
#include "game/Cat/PropsInteraction/ClickableObject.h"
#include "game/Locations/Street/Props/DecorBounce.h"

namespace game::Locations::Street::Props {

void Hydrant::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_clickable), engine::Required);
}

void Hydrant::Start() {
    _sequence = engine::Tweens::Sequence();
    // Read once, before a bounce can run, so that no bounce takes a half-scaled hydrant for its
    // resting size.
    _initialScale = GetTransform().LocalScale();
    if (auto* clickable = _clickable.Get()) {
        _click = clickable->OnClick().Add(this, &Hydrant::HandleClick);
    }
}

void Hydrant::HandleClick() {
    if (_sequence.IsPlaying()) {
        return;
    }
    _sequence.Kill();
    _sequence = DecorBounce(GetTransform(), _initialScale, ANIMATION_DURATION);
}

void Hydrant::OnDestroy() {
    if (auto* clickable = _clickable.Get()) {
        clickable->OnClick().Remove(_click);
    }
    _sequence.Kill();
}

}  // namespace game::Locations::Street::Props

ENGINE_REGISTER_COMPONENT(game::Locations::Street::Props::Hydrant);
