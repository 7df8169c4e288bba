/*
 * Extends the idle override with walk and run clips, so one controller swap changes all of them.
 * IdleVisualizer::Start calls this version through the virtual method.
 */
#include "game/Care/PropertyVisualizers/CatTiredVisualizer.h"

#include "engine/anim/AnimatorOverrideController.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"

namespace game::PropertyVisualizers {

void CatTiredVisualizer::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_newWalkAnimation));
    v(ENGINE_FIELD(_newRunAnimation));
}

std::shared_ptr<engine::AnimatorOverrideController> CatTiredVisualizer::ReplaceIdleAnimation() {
    std::shared_ptr<engine::AnimatorOverrideController> controller = IdleVisualizer::ReplaceIdleAnimation();
    // The result is null without a base controller; an empty clip name leaves that original clip
    // in place.
    if (controller) {
        SetClip(*controller, WALK_NAME_ANIMATION, _newWalkAnimation);
        SetClip(*controller, RUN_NAME_ANIMATION, _newRunAnimation);
    }
    return controller;
}

}  // namespace game::PropertyVisualizers

ENGINE_REGISTER_COMPONENT(game::PropertyVisualizers::CatTiredVisualizer);
