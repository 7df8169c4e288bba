/*
 * Drives blend shape 0 of the band with a tween and places the stone by the weight that results.
 * SetMax and SetMin stop the running tween and start one toward their own target. Each tween
 * update then calls FollowBand, which turns the weight into a share from 0 to 1 and hands it to
 * the stone.
 */
#include "game/World/Weapons/SlingshotWeapon/SlingshotTension.h"

#include "engine/json/FieldVisitor.h"
#include "engine/math/Mathf.h"
#include "engine/tween/Tweens.h"

namespace game::Weapons::SlingshotWeapon {

void SlightTensionType::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_value), engine::Range(0, 100));
    v(ENGINE_FIELD(_time), engine::Range(0, 10));
    v(ENGINE_FIELD(_ease));
}

void ProjectileScaleSettings::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_scale), engine::Range(0, 10));
    v(ENGINE_FIELD(_time), engine::Range(0, 10));
    v(ENGINE_FIELD(_delayTime), engine::Range(0, 10));
    v(ENGINE_FIELD(_ease));
}

void SlingshotProjectileView::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_projectile), engine::Required);
    v(ENGINE_FIELD(_settings));
    v(ENGINE_FIELD(_positionMax));
    v(ENGINE_FIELD(_positionMin));
}

void SlingshotProjectileView::SetPosition(float percent) {
    if (engine::Transform* stone = _projectile.Get()) {
        stone->SetLocalPosition(_positionMin +
                                (_positionMax - _positionMin) * engine::Mathf::Clamp01(percent));
    }
}

void SlingshotTension::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_meshRenderer), engine::Required);
    v(ENGINE_FIELD(_projectile));
    v(ENGINE_FIELD(_min));
    v(ENGINE_FIELD(_max));
}

void SlingshotTension::SetMax() {
    // A tween still running would go on writing the same weight against the new one.
    _tween.Kill();
    ChangeBlendShape(_max);
}

void SlingshotTension::SetMin() {
    _tween.Kill();
    ChangeBlendShape(_min);
}

void SlingshotTension::Dispose() {
    _projectile.Dispose();
    _tween.Kill();
}

void SlingshotTension::FollowBand() {
    const engine::SkinnedMeshRenderer* band = _meshRenderer.Get();
    if (!band) {
        return;
    }
    // With _min 10, _max 90 and a weight of 30 the share is 20 / 80 = 0.25. Equal ends would
    // divide by zero, so they count as unstretched.
    const float range = _max.Value() - _min.Value();
    const float p =
        range == 0 ? 0.0f : engine::Mathf::Clamp01((band->GetBlendShapeWeight(0) - _min.Value()) / range);
    _projectile.SetPosition(p);
}

void SlingshotTension::ChangeBlendShape(const SlightTensionType& target) {
    const engine::Ref<engine::SkinnedMeshRenderer> band = _meshRenderer;
    if (!band) {
        return;
    }
    // The getter and setter hold their own copy of the reference and test it on each call. The
    // update callback holds a plain this, so the struct must stay in place while the tween runs;
    // Dispose kills it.
    _tween = engine::Tweens::To([band] { return band ? band->GetBlendShapeWeight(0) : 0.0f; },
                                [band](const float& weight) {
                                    if (band) {
                                        band->SetBlendShapeWeight(0, weight);
                                    }
                                },
                                target.Value(), target.Time())
                 .SetEase(target.Ease())
                 .SetLink(band->GetGameObject())
                 .OnUpdate([this] { FollowBand(); });
}

}  // namespace game::Weapons::SlingshotWeapon
