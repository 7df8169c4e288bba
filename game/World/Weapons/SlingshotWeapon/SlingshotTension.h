#pragma once

#include "engine/anim/SkinnedMeshRenderer.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/json/Fields.h"
#include "engine/tween/Tween.h"
#include "game/World/Weapons/SlingshotWeapon/SlightTensionType.h"
#include "game/World/Weapons/SlingshotWeapon/SlingshotProjectileView.h"

namespace game::Weapons::SlingshotWeapon {

// The slingshot's band (blend shape 0 is its stretch) with the loaded stone that follows it.
struct SlingshotTension {
    ENGINE_TYPE_NAME(SlingshotTension)
    engine::Ref<engine::SkinnedMeshRenderer> _meshRenderer;
    SlingshotProjectileView _projectile;
    SlightTensionType _min;
    SlightTensionType _max;
    ENGINE_FIELDS(SlingshotTension);

    void SetMax();
    void SetMin();
    void ReloadProjectileScale() { _projectile.Reload(); }
    void Dispose();
    SlingshotProjectileView& ProjectileView() { return _projectile; }
    const engine::Tween& BandTween() const { return _tween; }

private:
    void ChangeBlendShape(const SlightTensionType& target);
    // The stone's place for the band's current weight.
    void FollowBand();

    engine::Tween _tween;
};

}  // namespace game::Weapons::SlingshotWeapon
