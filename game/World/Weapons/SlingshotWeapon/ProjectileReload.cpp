/*
 * Restarts the grow-back of a projectile visual, with one token for the delay and one tween for
 * the growth, so cutting a reload off means stopping both.
 */
#include "game/World/Weapons/SlingshotWeapon/ProjectileReload.h"

#include "engine/async/Wait.h"
#include "engine/tween/Tweens.h"

namespace game::Weapons::SlingshotWeapon {

void ProjectileReload::Reload(const engine::Ref<engine::Transform>& visual,
                              const ProjectileScaleSettings& settings) {
    // An older tween would keep scaling the visual while the new run holds it at 0.
    _tween.Kill();
    if (!_token) {
        _token.emplace();
    }
    _token->Reload();
    Run(visual, settings, _token->Token(), &_tween).Forget();
}

void ProjectileReload::Dispose() {
    if (_token) {
        _token->Cancel();
    }
    _tween.Kill();
}

// Static, with the settings copied, so the wait depends on nothing the owner may change or free.
engine::Task<> ProjectileReload::Run(engine::Ref<engine::Transform> visual, ProjectileScaleSettings settings,
                                     engine::CancellationToken token, engine::Tween* tween) {
    if (!visual) {
        co_return;
    }
    visual->SetLocalScale(engine::Vector3::zero);
    const engine::WaitStatus status = co_await engine::Delay(settings.DelayTime(), token).NoThrow();
    // A cancelled wait means the owner has moved on (or is gone): `tween` is not touched then.
    if (status == engine::WaitStatus::Canceled || !visual) {
        co_return;
    }
    *tween = engine::Tweens::Scale(*visual, settings.Scale(), settings.Time()).SetEase(settings.Ease());
}

}  // namespace game::Weapons::SlingshotWeapon
