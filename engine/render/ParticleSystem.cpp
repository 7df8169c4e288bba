/*
 * Emits, moves and draws particles. Simulate ages and moves the live ones first, then Advance
 * walks the cycle's clock and calls Spawn for rate and bursts, and EndIfQuiet clears _playing once
 * nothing emits and nothing lives. Positions are stored in the simulation space and go through
 * ToWorld when they are drawn, measured or listed. _particles runs from oldest to newest, because
 * Spawn appends and the removal of dead particles keeps their order.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/json/FieldVisitor.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

std::uint32_t g_seedCounter = 0;

// A white dot fading to its rim, the texture of particles whose material has none.
const std::shared_ptr<Texture2D>& SoftDot() {
    // Built on the first call and kept for the rest of the program, so the raw pointer Draw takes
    // from it stays valid.
    static const std::shared_ptr<Texture2D> dot = [] {
        constexpr int SIZE = 32;
        auto texture = std::make_shared<Texture2D>(SIZE, SIZE);
        for (int y = 0; y < SIZE; ++y) {
            for (int x = 0; x < SIZE; ++x) {
                const float dx = (static_cast<float>(x) + 0.5f) / SIZE * 2.0f - 1.0f;
                const float dy = (static_cast<float>(y) + 0.5f) / SIZE * 2.0f - 1.0f;
                const float d = std::sqrt(dx * dx + dy * dy);
                const float a = Mathf::Clamp01(1.0f - d);
                // The factor 1.6 makes the middle fully opaque out to 0.375 of the radius, where 1
                // - d is 0.625. Beyond that alpha falls evenly to 0 at the rim, and the corners
                // stay clear.
                texture->SetPixel(x, y, Color(1, 1, 1, std::min(1.0f, a * 1.6f)));
            }
        }
        texture->SetWrapMode(TextureWrapMode::Clamp);
        texture->SetName("Default-Particle");
        return texture;
    }();
    return dot;
}

bool Positive(float seconds) {
    return std::isfinite(seconds) && seconds > 0.0f;
}

// Turns two values into a finite (min, max) range: (5, 2) gives (2, 5), a non-finite a becomes 0,
// and a non-finite b takes the value of a, so (4, infinity) gives (4, 4).
Vector2 Ordered(float a, float b) {
    if (!std::isfinite(a))
        a = 0.0f;
    if (!std::isfinite(b))
        b = a;
    return Vector2(std::min(a, b), std::max(a, b));
}

}  // namespace

// Defined here because the burst's header only forward-declares FieldVisitor.
void ParticleBurst::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(Time));
    visitor(ENGINE_FIELD(Count));
}

ParticleSystem::ParticleSystem() {
    // The counter gives each system constructed here a different starting state, so effects
    // created together don't emit identical particles.
    _random = 0x9E3779B9u * ++g_seedCounter + 1u;
}

void ParticleSystem::SetDuration(float seconds) noexcept {
    // Advance divides by the duration and cuts its steps at it, so zero or a non-finite value must
    // not get through.
    _duration = std::isfinite(seconds) ? std::max(seconds, MIN_DURATION) : MIN_DURATION;
}

void ParticleSystem::SetMaxParticles(int count) {
    _maxParticles = std::max(count, 0);
    if (_particles.size() > static_cast<std::size_t>(_maxParticles)) {
        // Shrinking cuts the tail, which holds the newest particles. If emission has already
        // stopped and this removes the last ones, the system must also stop counting as playing.
        _particles.resize(static_cast<std::size_t>(_maxParticles));
        EndIfQuiet();
    }
}

void ParticleSystem::SetStartLifetime(float min, float max) noexcept {
    _startLifetime = Ordered(std::max(min, 0.0f), std::max(max, 0.0f));
}

void ParticleSystem::SetStartSpeed(float min, float max) noexcept {
    _startSpeed = Ordered(min, max);
}

void ParticleSystem::SetStartSize(float min, float max) noexcept {
    _startSize = Ordered(std::max(min, 0.0f), std::max(max, 0.0f));
}

void ParticleSystem::SetStartColor(const Color& color) noexcept {
    _startColor = color;
    // With no second colour stored, StartColorMax() follows _startColor, so all particles get this
    // one colour.
    _startColorMax.reset();
}

void ParticleSystem::SetStartColor(const Color& min, const Color& max) noexcept {
    _startColor = min;
    _startColorMax = max;
}

void ParticleSystem::SetShapeAngle(float degrees) noexcept {
    _angle = std::isfinite(degrees) ? Mathf::Clamp(degrees, 0.0f, 90.0f) : 0.0f;
}

void ParticleSystem::SetSimulationSpace(ParticleSystemSimulationSpace space) {
    // Converting particles that are already in the requested space would move them, so an
    // unchanged value must leave here.
    if (space == _simulationSpace)
        return;
    const Transform& t = GetTransform();
    for (Particle& p : _particles) {
        if (space == ParticleSystemSimulationSpace::World) {
            p.Position = t.TransformPoint(p.Position);
            p.Velocity = t.TransformVector(p.Velocity);
        } else {
            p.Position = t.InverseTransformPoint(p.Position);
            p.Velocity = t.InverseTransformVector(p.Velocity);
        }
    }
    _simulationSpace = space;
}

std::vector<ParticleSystem*> ParticleSystem::Targets(bool withChildren) {
    if (!withChildren)
        return {this};
    std::vector<ParticleSystem*> all = GetGameObject().GetComponentsInChildren<ParticleSystem>(true);
    // Makes sure the system the call was made on is in the list, exactly once, even if the search
    // did not return it.
    if (std::find(all.begin(), all.end(), this) == all.end())
        all.insert(all.begin(), this);
    return all;
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* system : Targets(withChildren))
        system->PlaySelf();
}

void ParticleSystem::Stop(bool withChildren) {
    for (ParticleSystem* system : Targets(withChildren))
        system->StopSelf();
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* system : Targets(withChildren))
        system->ClearSelf();
}

void ParticleSystem::PlaySelf() {
    // Play during emission must not rewind the cycle, or its early bursts would fire again. After
    // Stop it does start a new cycle, and particles still alive carry on beside the new ones.
    if (_emitting)
        return;
    _playing = true;
    _emitting = true;
    _time = 0.0f;
    _emitDebt = 0.0f;
}

void ParticleSystem::StopSelf() {
    _emitting = false;
    EndIfQuiet();
}

void ParticleSystem::ClearSelf() {
    _particles.clear();
    EndIfQuiet();
}

// Has to run after every change that ends emission or removes particles. It only ever clears
// _playing; PlaySelf is what sets it.
void ParticleSystem::EndIfQuiet() {
    if (!_emitting && _particles.empty())
        _playing = false;
}

// Leaves _playing and _emitting alone. The particles still move and die, because Simulate does not
// ask whether the system is playing.
void ParticleSystem::Emit(int count) {
    Spawn(count);
}

// The top 24 bits divided by 2^24 fit a float exactly, so the result can be 0 but never reaches 1.
// A state of 0 would repeat for ever, since shifts and xors of 0 give 0.
float ParticleSystem::Random01() {
    // xorshift32: each system has its own sequence, so effects leave the game's random source alone.
    _random ^= _random << 13;
    _random ^= _random >> 17;
    _random ^= _random << 5;
    return static_cast<float>(_random >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Spawn(int count) {
    const int live = static_cast<int>(std::min(_particles.size(), static_cast<std::size_t>(_maxParticles)));
    // Only the free room is filled: with a maximum of 12 and 10 live, a burst of 50 adds 2. A
    // negative count, or no room, leaves at the check below.
    count = std::min(count, _maxParticles - live);
    if (count <= 0)
        return;
    const bool world = _simulationSpace == ParticleSystemSimulationSpace::World;
    const Transform* t = world ? &GetTransform() : nullptr;
    const float tanAngle = std::tan(_angle * Mathf::Deg2Rad);
    for (int i = 0; i < count; ++i) {
        Vector3 position;
        Vector3 direction = Vector3::forward;
        switch (_shape) {
            case ParticleSystemShape::Sphere:
            case ParticleSystemShape::Hemisphere: {
                // A uniform direction: z uniform in [-1, 1], the angle around z uniform.
                const float z = Random01() * 2.0f - 1.0f;
                const float a = Random01() * 2.0f * Mathf::PI;
                const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
                direction = Vector3(r * std::cos(a), r * std::sin(a), z);
                if (_shape == ParticleSystemShape::Hemisphere)
                    direction.z = std::fabs(direction.z);
                // The particle starts on the line it will fly along, so it moves straight away
                // from the centre. The distance is uniform along the radius, which makes the
                // middle denser than the outside.
                position = direction * (_radius * Random01());
                break;
            }
            case ParticleSystemShape::Cone: {
                // A point of the unit disc: where on the base, and how far the particle leans out.
                const float a = Random01() * 2.0f * Mathf::PI;
                // The square root spreads the points evenly over the disc; without it they would
                // crowd at the centre.
                const float r = std::sqrt(Random01());
                const Vector2 disc(r * std::cos(a), r * std::sin(a));
                position = Vector3(disc.x * _radius, disc.y * _radius, 0.0f);
                // The lean grows with the distance from the axis: at 45 degrees a rim particle
                // leans the full 45, one halfway out atan(0.5), about 27. It comes from the unit
                // disc rather than the position, so a radius of 0 still spreads.
                direction = Vector3(disc.x * tanAngle, disc.y * tanAngle, 1.0f).Normalized();
                break;
            }
            // Leaves direction at +z and centres the box on the emitter: a size of 2 gives -1 to
            // 1.
            case ParticleSystemShape::Box:
                position = Vector3((Random01() - 0.5f) * _boxSize.x, (Random01() - 0.5f) * _boxSize.y,
                                   (Random01() - 0.5f) * _boxSize.z);
                break;
        }
        Particle p;
        const float speed = Between(_startSpeed);
        p.Position = world ? t->TransformPoint(position) : position;
        p.Velocity = (world ? t->TransformDirection(direction) : direction) * speed;
        // One random number serves all channels, so each tint lies on the straight mix between the
        // two colours.
        p.Tint = Color::LerpUnclamped(_startColor, StartColorMax(), Random01());
        p.Size = Between(_startSize);
        p.Lifetime = Between(_startLifetime);
        // A particle with no lifetime is dropped, as Draw divides age by lifetime. Fewer than
        // count particles may therefore appear.
        if (p.Lifetime <= 0.0f)
            continue;
        _particles.push_back(p);
    }
}

void ParticleSystem::BurstsBetween(float from, float to) {
    for (const ParticleBurst& burst : _bursts) {
        // The start is included and the end is not, so steps that follow each other fire a burst
        // once: one at 0.5 fires in 0.50 to 0.51, not in 0.49 to 0.50. A burst at or past the
        // duration never fires.
        if (burst.Time >= from && burst.Time < to)
            Spawn(burst.Count);
    }
}

void ParticleSystem::Advance(float seconds) {
    float remaining = seconds;
    if (_loop) {
        // Cycles that end more than a lifetime ago leave no particle behind: skip them.
        const float keep = _duration + _startLifetime.y;
        if (remaining > keep + _duration) {
            // With a duration of 1, a longest lifetime of 10 and 100 seconds to go, keep is 11, so
            // 89 whole cycles are skipped and 11 seconds are run. Whole cycles leave the position
            // within the cycle unchanged.
            const float skipped = std::floor((remaining - keep) / _duration);
            remaining -= skipped * _duration;
        }
    }
    while (remaining > 0.0f && _emitting) {
        // A step stops at the cycle's end, so one long frame still passes through each cycle's
        // bursts.
        const float step = std::min(remaining, _duration - _time);
        BurstsBetween(_time, _time + step);
        _emitDebt += _rateOverTime * step;
        // Fractions of a particle are carried over: at 10 per second and 0.016 s frames the debt
        // grows by 0.16, reaches 1.12 on the seventh frame, emits one and keeps 0.12.
        const float whole = std::floor(_emitDebt);
        _emitDebt -= whole;
        // The cap keeps the conversion to int in range; Spawn then limits the number to the free
        // room.
        Spawn(static_cast<int>(std::min(whole, 1e6f)));
        _time += step;
        remaining -= step;
        if (_time >= _duration) {
            if (_loop) {
                _time = 0.0f;
            } else {
                _time = _duration;
                _emitting = false;
            }
        }
    }
}

void ParticleSystem::Simulate(float seconds) {
    if (!Positive(seconds))
        return;
    Vector3 gravity = Vector3::down * (GRAVITY * _gravityModifier);
    // Gravity points down in the world, so local particles need it turned into the emitter's
    // space, or a tilted emitter would make them fall sideways.
    if (_simulationSpace == ParticleSystemSimulationSpace::Local && _gravityModifier != 0.0f)
        gravity = GetTransform().InverseTransformDirection(gravity);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _particles.size(); ++i) {
        Particle p = _particles[i];
        p.Age += seconds;
        if (p.Age >= p.Lifetime)
            continue;
        p.Velocity += gravity * seconds;
        p.Position += p.Velocity * seconds;
        // Survivors move down over the dead ones in place; kept never passes i, so no unread
        // particle is overwritten.
        _particles[kept++] = p;
    }
    _particles.resize(kept);
    // New particles come after the movement, so they stay at their birth point with age 0 until
    // the next call.
    if (_emitting)
        Advance(seconds);
    EndIfQuiet();
}

void ParticleSystem::Update() {
    Simulate(Time::DeltaTime());
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (_playOnAwake)
        PlaySelf();
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    // Stopping first lets the clear find a system that is neither emitting nor populated, which
    // ends _playing. Both calls touch this system alone, not its children.
    StopSelf();
    ClearSelf();
}

Vector3 ParticleSystem::ToWorld(const Vector3& position) const {
    return _simulationSpace == ParticleSystemSimulationSpace::World ? position
                                                                    : GetTransform().TransformPoint(position);
}

std::vector<Vector3> ParticleSystem::ParticlePositions() const {
    std::vector<Vector3> out;
    out.reserve(_particles.size());
    for (const Particle& p : _particles)
        out.push_back(ToWorld(p.Position));
    return out;
}

Bounds ParticleSystem::WorldBounds() const {
    if (_particles.empty())
        return Renderer::WorldBounds();
    // Starting from a particle rather than a default box keeps the world origin out of the bounds.
    Bounds bounds(ToWorld(_particles.front().Position), Vector3::zero);
    for (const Particle& p : _particles)
        bounds.Encapsulate(ToWorld(p.Position));
    return bounds;
}

void ParticleSystem::Draw(RenderContext& context, const Camera& camera) {
    if (_particles.empty())
        return;
    const Material& material = *SharedMaterial();
    const Transform& eye = camera.GetTransform();
    const Vector3 right = eye.Right();
    const Vector3 up = eye.Up();
    const Color tint = material.GetColor();
    _batch.Clear();
    _batch.SetUvTransform(material.MainTextureScale(), material.MainTextureOffset());
    const Rect uv(0, 0, 1, 1);
    for (const Particle& p : _particles) {
        const float half = p.Size * 0.5f;
        // Lies between 0 and 1, because Simulate removes a particle once its age reaches its
        // lifetime. With an end alpha of 0, a particle halfway through its life has half its
        // alpha.
        const float life = p.Age / p.Lifetime;
        const Color color = Color::LerpUnclamped(p.Tint, p.Tint * _endColor, life) * tint;
        _batch.AddQuad(ToWorld(p.Position), right * half, up * half, uv, color);
    }
    const Texture* texture = material.MainTexture() ? material.MainTexture().get() : SoftDot().get();
    context.DrawTriangles(_batch.Vertices, _batch.Indices, texture, material.Blend());
}

// The visited fields are the settings; live particles, the clock and the random state are left
// out.
void ParticleSystem::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(_duration));
    visitor(ENGINE_FIELD(_loop));
    visitor(ENGINE_FIELD(_playOnAwake));
    visitor(ENGINE_FIELD(_maxParticles));
    visitor(ENGINE_FIELD(_startLifetime));
    visitor(ENGINE_FIELD(_startSpeed));
    visitor(ENGINE_FIELD(_startSize));
    visitor(ENGINE_FIELD(_startColor));
    visitor(ENGINE_FIELD(_startColorMax));
    visitor(ENGINE_FIELD(_endColor));
    visitor(ENGINE_FIELD(_gravityModifier));
    visitor(ENGINE_FIELD(_simulationSpace));
    visitor(ENGINE_FIELD(_rateOverTime));
    visitor(ENGINE_FIELD(_bursts));
    visitor(ENGINE_FIELD(_shape));
    visitor(ENGINE_FIELD(_radius));
    visitor(ENGINE_FIELD(_angle));
    visitor(ENGINE_FIELD(_boxSize));
    // Values from data go through the setters' checks.
    SetDuration(_duration);
    SetMaxParticles(_maxParticles);
    SetStartLifetime(_startLifetime.x, _startLifetime.y);
    SetStartSize(_startSize.x, _startSize.y);
    SetShapeAngle(_angle);
    SetShapeRadius(_radius);
    SetRateOverTime(_rateOverTime);
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::ParticleSystem);
