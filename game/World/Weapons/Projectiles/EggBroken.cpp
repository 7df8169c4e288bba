/*
 * Places, animates and hides the splat of a burst egg. Show puts it on the hit surface and starts
 * one sequence, growth first and then the spread; Reset ends that sequence and returns the splat
 * to its hidden state for the next use.
 */
#include "game/World/Weapons/Projectiles/EggBroken.h"

#include "engine/core/GameObject.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/Tweens.h"

namespace game::Weapons::Projectiles {

void EggBroken::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_eggBrokenTransform), engine::Required);
    v(ENGINE_FIELD(_eggBrokenRenderer));
}

void EggBroken::Show(const engine::Vector3& point, const engine::Vector3& normal) {
    engine::Transform* splat = _eggBrokenTransform.Get();
    if (!splat) {
        return;
    }
    splat->GetGameObject().SetActive(true);
    // The small offset along the normal keeps the splat from lying exactly in the surface.
    splat->SetPosition(point + normal * SURFACE_OFFSET);
    splat->SetRotation(engine::Quaternion::LookRotation(normal));
    // A sequence left from an earlier Show would go on writing the scale and blend weight set
    // here.
    _sequence.Kill();
    splat->SetLocalScale(engine::Vector3::one * 0.001f);
    _sequence = engine::Tweens::Sequence();
    _sequence.Append(engine::Tweens::Scale(*splat, 1.0f, GROW_TIME).SetEase(engine::Ease::OutBack));
    if (_eggBrokenRenderer) {
        const engine::Ref<engine::SkinnedMeshRenderer> renderer = _eggBrokenRenderer;
        // The steeper the surface, the wider the spread: a floor (normal up) gives 0, a 45 degree
        // slope about 29 and a wall 100.
        const float spread = (1.0f - engine::Vector3::Dot(normal, engine::Vector3::up)) * 100.0f;
        _sequence.Append(
            engine::Tweens::To([renderer] { return renderer ? renderer->GetBlendShapeWeight(0) : 0.0f; },
                               [renderer](const float& weight) {
                                   if (renderer) {
                                       renderer->SetBlendShapeWeight(0, weight);
                                   }
                               },
                               spread, SPREAD_TIME)
                .SetEase(engine::Ease::OutSine));
    }
    _sequence.SetLink(*this);
}

void EggBroken::Reset() {
    _sequence.Kill();
    if (engine::Transform* splat = _eggBrokenTransform.Get()) {
        // Show sets a world position and rotation, so both are cleared back to the parent's.
        splat->SetLocalPosition(engine::Vector3::zero);
        splat->SetLocalRotation(engine::Quaternion::identity);
        splat->GetGameObject().SetActive(false);
    }
    if (engine::SkinnedMeshRenderer* renderer = _eggBrokenRenderer.Get()) {
        renderer->SetBlendShapeWeight(0, 0);
    }
}

void EggBroken::OnDestroy() {
    _sequence.Kill();
}

ENGINE_REGISTER_COMPONENT(EggBroken);

}  // namespace game::Weapons::Projectiles
