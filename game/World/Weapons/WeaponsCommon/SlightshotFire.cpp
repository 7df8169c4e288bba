/*
 * Shows the predicted flight from the shoot point and scrolls the texture of the line that draws
 * it. `SlightshotFire` turns the point's pose and the launch speed into a start velocity and
 * leaves the drawing to its trajectory. The mover takes the line's shared material in
 * `Initialize`, which has to run before `StartMovement`; from then on a coroutine shifts the
 * texture each frame until its token is cancelled.
 */
#include "game/World/Weapons/WeaponsCommon/SlightshotFire.h"

#include <exception>
#include <string>

#include "engine/async/Wait.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/json/FieldVisitor.h"
#include "engine/render/Sprite.h"
#include "game/Core/Currency/CurrencyIconProviderInstaller.h"
#include "game/World/Weapons/WeaponsCommon/TrajectoryMaterialOffsetMover.h"

namespace game::Weapons {

void SlightshotFire::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_shootPoint), engine::Required);
    v(ENGINE_FIELD(_trajectory));
    v(ENGINE_FIELD(_power), engine::Range(0, 200));
}

// The velocity is the point's forward direction times `_power`, and the point's x angle goes along
// for a trajectory whose length depends on it. Without a shoot point the line keeps what it last
// showed.
void SlightshotFire::ShowTrajectory() {
    engine::Transform* point = _shootPoint.Get();
    if (!point) {
        return;
    }
    _trajectory.ShowTrajectory(point->Position(), point->Forward() * _power, point->EulerAngles().x);
}

void TrajectoryMaterialOffsetMover::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_lineRenderer), engine::Required);
    v(ENGINE_FIELD(_speed), engine::Range(-100, 100));
    v(ENGINE_FIELD(_dashTexture));
    v(ENGINE_FIELD(_dashCount), engine::Range(0, 100));
}

// Call it while no movement runs: the token source is replaced without being cancelled, so
// `StopMovement` could no longer reach an earlier loop.
void TrajectoryMaterialOffsetMover::Initialize() {
    _material = _lineRenderer ? _lineRenderer->SharedMaterial() : nullptr;
    _cancellationToken.Initialize();
    // A texture already on the material wins. As the material is shared, the first mover to set
    // the dash also settles it for later ones.
    if (_material && !_material->MainTexture() && !_dashTexture.IsEmpty()) {
        try {
            if (auto dash = Core::Currency::CurrencyIconProviderInstaller::LoadSprite(_dashTexture)) {
                _material->SetMainTexture(dash->GetTexture());
                _material->SetMainTextureScale(engine::Vector2(_dashCount, 1));
            }
        } catch (const std::exception& error) {
            // An unreadable picture costs only the dashes: the material is kept, and the line can
            // still be drawn.
            engine::Log::Error("TrajectoryMaterialOffsetMover: picture \"{0}\" cannot be read: {1}",
                               _dashTexture.Key(), std::string(error.what()));
        }
    }
}

void TrajectoryMaterialOffsetMover::StartMovement() {
    // Cancels the previous loop first; two loops on one material would add up to double speed.
    _cancellationToken.Reload();
    Movement(_material, _speed, _cancellationToken.Token()).Forget();
}

// Static, with its own copies of the material pointer and speed, so the loop never touches the
// mover. A speed changed later takes effect at the next start.
engine::Task<> TrajectoryMaterialOffsetMover::Movement(std::shared_ptr<engine::Material> material,
                                                       float speed, engine::CancellationToken token) {
    if (!material) {
        co_return;
    }
    material->SetMainTextureOffset(engine::Vector2::zero);
    while (!token.IsCancellationRequested()) {
        // At speed 1 a frame of 0.02 s moves the offset by 0.02 along the line.
        material->SetMainTextureOffset(material->MainTextureOffset() +
                                       engine::Vector2(speed * engine::Time::DeltaTime(), 0));
        const engine::WaitStatus status = co_await engine::NextFrame(token).NoThrow();
        if (status == engine::WaitStatus::Canceled) {
            co_return;
        }
    }
}

}  // namespace game::Weapons
