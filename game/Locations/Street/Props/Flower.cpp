/*
 * Connects the flower to the shared bounce: Start hands TapBounce the transform, the required
 * clickable and the step time, and OnDestroy stops it so that no tap reaches a destroyed flower.
 */
#include "game/Locations/Street/Props/Flower.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/json/FieldVisitor.h"
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"

namespace game::Locations::Street::Props {

void Flower::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_clickable), engine::Required);
}

void Flower::Start() {
    _bounce.Start(GetTransform(), _clickable.Get(), ANIMATION_DURATION);
}

void Flower::OnDestroy() {
    _bounce.Stop(_clickable.Get());
}

}  // namespace game::Locations::Street::Props

ENGINE_REGISTER_COMPONENT(game::Locations::Street::Props::Flower);
