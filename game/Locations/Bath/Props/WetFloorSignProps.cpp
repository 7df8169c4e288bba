/*
 * Adds a shrinking sign to the dirt prop it extends. A sweep and a slip both end in HideSign, and
 * the tween it starts is kept so that destruction can stop it.
 */
#include "game/Locations/Bath/Props/WetFloorSignProps.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

namespace game::Locations::Bath::Props {

void WetFloorSignProps::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_sign));
    v(ENGINE_FIELD(_cloudFX));
}

void WetFloorSignProps::StartStep() {
    UrineProps::StartStep();
    ObjectsRestore::IObjectsRestoreService& restore = Restore();
    // The order matters: a restore is attempted only for an id still being processed, and the
    // object is hidden only if that attempt fails.
    if (restore.ItemProcessing(ID()) && !restore.TryRestoreObject(ID())) {
        GetGameObject().SetActive(false);
    }
}

engine::Task<> WetFloorSignProps::BroomAnimation(engine::Ref<Broom> broom) {
    co_await UrineProps::BroomAnimation(broom);
    if (engine::ParticleSystem* cloud = _cloudFX.Get()) {
        cloud->Play();
    }
    HideSign();
}

void WetFloorSignProps::HideSign() {
    engine::Transform* sign = _sign.Get();
    if (!sign) {
        return;
    }
    // InBack first swells the sign slightly past its size, then shrinks it to a hundredth.
    _tween = engine::Tweens::Scale(*sign, engine::Vector3::one * 0.01f, HIDE_SECONDS)
                 .SetEase(engine::Ease::InBack);
}

void WetFloorSignProps::DestroyStep() {
    UrineProps::DestroyStep();
    _tween.Kill(false);
}

}  // namespace game::Locations::Bath::Props

ENGINE_REGISTER_COMPONENT(game::Locations::Bath::Props::WetFloorSignProps);
