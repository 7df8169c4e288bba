#pragma once

#include "engine/async/Task.h"
#include "engine/core/CancellationToken.h"
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/Utils/CameraShake/ShakerConfig.h"

namespace game::Utils::CameraShake {

// Shakes its own transform: a position shake around the local position it had when the shake began,
// and separate roll fluctuations of its rotation. A new shake replaces the running one at once;
// fluctuations run independently of shakes and of each other.
class Shaker final : public engine::Component {
public:
    ENGINE_COMPONENT(Shaker)

    // With the component's own duration, strength and vibrato.
    engine::Task<> Shake(engine::CancellationToken cancellationToken);
    // Ends when the shake has ended, been replaced or been cancelled (cancellation is no error); then
    // the local position goes back to the one recorded by the latest shake.
    engine::Task<> Shake(float shakeDuration, float strength, int vibrato,
                         engine::CancellationToken cancellationToken);
    // Rolls +offset in a quarter of the duration, to -offset in half, back in the last quarter.
    void AddFluctuation(float shakeDuration);
    // Shake with the component's own values, fire and forget (for animation events).
    void ShakeAnimation();

    // Takes the editor values of a configuration asset.
    void Configure(const ShakerConfig& config);

    void OnDestroy() override;
    ENGINE_FIELDS(Shaker);

    float ShakeDuration() const { return _shakeDuration; }
    float Strength() const { return _strength; }
    int Vibrato() const { return _vibrato; }
    float Randomness() const { return _randomness; }
    float OffsetRotation() const { return _offsetRotation; }

private:
    float _shakeDuration = 0.0f;
    float _strength = 3.0f;
    int _vibrato = 10;
    float _randomness = 90.0f;
    float _offsetRotation = 3.0f;
    engine::Vector3 _originalPosition;
    engine::Tween _shakerTween;
    engine::Sequence _sequence;
};

}  // namespace game::Utils::CameraShake
