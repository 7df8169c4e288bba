#pragma once

#include <cstdint>
#include <optional>
#include <vector>
#include "engine/json/Fields.h"

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/ParticleSystemShape.h"
#include "engine/render/ParticleSystemSimulationSpace.h"
#include "engine/render/Renderer.h"
#include "engine/render/detail/UnlitBatch.h"

namespace engine {

// Particles drawn as quads facing the camera, tinted by the material's colour, with its main texture
// (a soft round dot when it has none); the "Additive" shader adds them to what is behind.
//
// A cycle lasts Duration() seconds: RateOverTime() particles per second plus the bursts at their
// times. With Loop() the cycles repeat, otherwise emission ends after one. Each particle gets a random
// lifetime, speed, size and colour between the start values, falls by GravityModifier() times 9.81
// m/s^2 and fades to its start colour times EndColor(). Emission beyond MaxParticles() is dropped.
//
// Play() starts emitting from the start of a cycle (nothing when already emitting); Stop() stops
// emitting and lets the live particles finish; Clear() removes the live particles. IsPlaying() holds
// from Play() until emission has stopped and the last particle died. Play, Stop and Clear act on the
// particle systems of the children too, unless told otherwise. Simulation runs in Update (scaled
// time); deactivating the object stops the system and clears it, and PlayOnAwake() plays it each time
// it is activated.
class ParticleSystem : public Renderer {
public:
    ENGINE_COMPONENT(ParticleSystem)

    static constexpr float GRAVITY = 9.81f;
    static constexpr float MIN_DURATION = 0.05f;

    ParticleSystem();

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    void Clear(bool withChildren = true);
    bool IsPlaying() const noexcept { return _playing; }
    bool IsEmitting() const noexcept { return _emitting; }
    int ParticleCount() const noexcept { return static_cast<int>(_particles.size()); }
    // Emits `count` particles now (within MaxParticles), playing or not.
    void Emit(int count);
    // Advances the system by `seconds` (what Update does with the frame's time).
    void Simulate(float seconds);
    // Seconds into the current cycle.
    float GetTime() const noexcept { return _time; }
    // Seconds from Play until a system that does not loop has gone quiet: one cycle plus the longest
    // lifetime.
    float TotalDuration() const noexcept { return _duration + _startLifetime.y; }

    float Duration() const noexcept { return _duration; }
    void SetDuration(float seconds) noexcept;
    bool Loop() const noexcept { return _loop; }
    void SetLoop(bool loop) noexcept { _loop = loop; }
    bool PlayOnAwake() const noexcept { return _playOnAwake; }
    void SetPlayOnAwake(bool play) noexcept { _playOnAwake = play; }
    // Live particles beyond a lowered maximum are removed at once. Negative counts as 0.
    int MaxParticles() const noexcept { return _maxParticles; }
    void SetMaxParticles(int count);

    // Ranges are (min, max); a single value sets both.
    Vector2 StartLifetime() const noexcept { return _startLifetime; }
    void SetStartLifetime(float seconds) noexcept { SetStartLifetime(seconds, seconds); }
    void SetStartLifetime(float min, float max) noexcept;
    Vector2 StartSpeed() const noexcept { return _startSpeed; }
    void SetStartSpeed(float speed) noexcept { SetStartSpeed(speed, speed); }
    void SetStartSpeed(float min, float max) noexcept;
    Vector2 StartSize() const noexcept { return _startSize; }
    void SetStartSize(float size) noexcept { SetStartSize(size, size); }
    void SetStartSize(float min, float max) noexcept;
    // Each particle's colour is a random mix of the two (the second defaults to the first).
    const Color& StartColor() const noexcept { return _startColor; }
    Color StartColorMax() const noexcept { return _startColorMax.value_or(_startColor); }
    void SetStartColor(const Color& color) noexcept;
    void SetStartColor(const Color& min, const Color& max) noexcept;
    const Color& EndColor() const noexcept { return _endColor; }
    void SetEndColor(const Color& color) noexcept { _endColor = color; }
    float GravityModifier() const noexcept { return _gravityModifier; }
    void SetGravityModifier(float modifier) noexcept { _gravityModifier = modifier; }
    ParticleSystemSimulationSpace SimulationSpace() const noexcept { return _simulationSpace; }
    // Changing it keeps live particles where they are in the world.
    void SetSimulationSpace(ParticleSystemSimulationSpace space);

    float RateOverTime() const noexcept { return _rateOverTime; }
    void SetRateOverTime(float perSecond) noexcept { _rateOverTime = perSecond > 0.0f ? perSecond : 0.0f; }
    const std::vector<ParticleBurst>& Bursts() const noexcept { return _bursts; }
    void SetBursts(std::vector<ParticleBurst> bursts) { _bursts = std::move(bursts); }

    ParticleSystemShape Shape() const noexcept { return _shape; }
    void SetShape(ParticleSystemShape shape) noexcept { _shape = shape; }
    float ShapeRadius() const noexcept { return _radius; }
    void SetShapeRadius(float radius) noexcept { _radius = radius > 0.0f ? radius : 0.0f; }
    // Clamped to 0..90 degrees.
    float ShapeAngle() const noexcept { return _angle; }
    void SetShapeAngle(float degrees) noexcept;
    const Vector3& ShapeBoxSize() const noexcept { return _boxSize; }
    void SetShapeBoxSize(const Vector3& size) noexcept { _boxSize = size; }

    // Live particles' world positions (for tests and tools).
    std::vector<Vector3> ParticlePositions() const;

    Bounds WorldBounds() const override;
    bool IsTransparent() const override { return true; }
    void Draw(RenderContext& context, const Camera& camera) override;

    ENGINE_FIELDS(ParticleSystem);
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    std::unique_ptr<Component> NewInstance() const override {
        return std::make_unique<ParticleSystem>(*this);
    }
    void CopyTo(Component&, const CloneMap&) const override {}

private:
    struct Particle {
        Vector3 Position;  // in the simulation space
        Vector3 Velocity;
        Color Tint;
        float Size = 1.0f;
        float Age = 0.0f;
        float Lifetime = 1.0f;
    };

    std::vector<ParticleSystem*> Targets(bool withChildren);
    void PlaySelf();
    void StopSelf();
    void ClearSelf();
    void Spawn(int count);
    void Advance(float seconds);
    void BurstsBetween(float from, float to);
    void EndIfQuiet();
    float Random01();
    float Between(const Vector2& range) { return range.x + (range.y - range.x) * Random01(); }
    Vector3 ToWorld(const Vector3& position) const;

    float _duration = 5.0f;
    bool _loop = true;
    bool _playOnAwake = true;
    int _maxParticles = 1000;
    Vector2 _startLifetime{5.0f, 5.0f};
    Vector2 _startSpeed{5.0f, 5.0f};
    Vector2 _startSize{1.0f, 1.0f};
    Color _startColor{1, 1, 1, 1};
    std::optional<Color> _startColorMax;
    Color _endColor{1, 1, 1, 1};
    float _gravityModifier = 0.0f;
    ParticleSystemSimulationSpace _simulationSpace = ParticleSystemSimulationSpace::Local;
    float _rateOverTime = 10.0f;
    std::vector<ParticleBurst> _bursts;
    ParticleSystemShape _shape = ParticleSystemShape::Cone;
    float _radius = 1.0f;
    float _angle = 25.0f;
    Vector3 _boxSize = Vector3::one;
    std::uint32_t _randomSeed = 0;

    std::vector<Particle> _particles;
    bool _playing = false;
    bool _emitting = false;
    float _time = 0.0f;
    float _emitDebt = 0.0f;
    std::uint32_t _random = 1;
    detail::UnlitBatch _batch;
};

}  // namespace engine
