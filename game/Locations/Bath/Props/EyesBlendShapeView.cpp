/*
 * Poses eye and pupil transforms from the weights of a skinned mesh's first three blend shapes.
 * Awake records the rest scales and positions, and from then on every weight change runs Apply,
 * which works from those rest values and not from the current pose, so repeated calls do not add
 * up.
 */
#include "game/Locations/Bath/Props/EyesBlendShapeView.h"

#include "engine/anim/SkinnedMeshRenderer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/json/FieldVisitor.h"

namespace game::Locations::Bath::Props {

void EyesBlendShapeView::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_shapes), engine::Required);
    v(ENGINE_FIELD(_eyes));
    v(ENGINE_FIELD(_pupils));
    v(ENGINE_FIELD(_lookOffset));
}

void EyesBlendShapeView::Awake() {
    for (const engine::Ref<engine::Transform>& eye : _eyes) {
        // An empty reference still gets an entry, which keeps the indices of _eyeScales equal to
        // those of _eyes.
        _eyeScales.push_back(eye ? eye->LocalScale() : engine::Vector3::one);
    }
    for (const engine::Ref<engine::Transform>& pupil : _pupils) {
        _pupilPositions.push_back(pupil ? pupil->LocalPosition() : engine::Vector3::zero);
    }
    if (engine::SkinnedMeshRenderer* shapes = _shapes.Get()) {
        _changed = shapes->WeightChanged().Add([this](int, float) { Apply(); });
    }
    // The event reports only later changes, so the weights already set are applied here.
    Apply();
}

void EyesBlendShapeView::Apply() {
    engine::SkinnedMeshRenderer* shapes = _shapes.Get();
    if (!shapes || shapes->BlendShapeCount() < 3) {
        return;
    }
    const float look = shapes->GetBlendShapeWeight(0) / 100.0f;
    const float close = shapes->GetBlendShapeWeight(1) / 100.0f;
    const float squeeze = shapes->GetBlendShapeWeight(2) / 100.0f;
    for (std::size_t i = 0; i < _eyes.size(); ++i) {
        if (engine::Transform* eye = _eyes[i].Get()) {
            const engine::Vector3 base = _eyeScales[i];
            const float shrink = 1.0f - 0.35f * squeeze;
            // Weights of 100 for both close and squeeze give y = 0.65 * 0.05 = 0.0325 of the rest
            // height, while x stays at 0.65.
            eye->SetLocalScale({base.x * shrink, base.y * shrink * (1.0f - 0.95f * close), base.z});
        }
    }
    for (std::size_t i = 0; i < _pupils.size(); ++i) {
        if (engine::Transform* pupil = _pupils[i].Get()) {
            engine::Vector3 position = _pupilPositions[i];
            // Look weight 0 gives -_lookOffset, 50 the rest position and 100 +_lookOffset.
            position.x += (look * 2.0f - 1.0f) * _lookOffset;
            pupil->SetLocalPosition(position);
        }
    }
}

void EyesBlendShapeView::OnDestroy() {
    if (engine::SkinnedMeshRenderer* shapes = _shapes.Get()) {
        shapes->WeightChanged().Remove(_changed);
    }
}

}  // namespace game::Locations::Bath::Props

ENGINE_REGISTER_COMPONENT(game::Locations::Bath::Props::EyesBlendShapeView);
