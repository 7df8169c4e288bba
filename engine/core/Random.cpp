/*
 * Draws all random values from one static generator state. Ranges, unit floats and points are all
 * derived from NextUInt, so each draw moves the sequence on for every other caller. Seeding or
 * restoring a state replaces it for the whole process.
 */
#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace engine {

namespace {

Random::State Seeded(std::uint32_t seed) {
    // splitmix32 spreads the seed over the state; the state is never all zero.
    Random::State st{};
    std::uint32_t x = seed;
    for (auto& word : st.s) {
        x += 0x9E3779B9u;
        std::uint32_t z = x;
        z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
        z = (z ^ (z >> 13)) * 0xC2B2AE35u;
        word = z ^ (z >> 16);
    }
    // An all-zero state would stay zero through every NextUInt step and return nothing but zeros.
    if ((st.s[0] | st.s[1] | st.s[2] | st.s[3]) == 0)
        st.s[0] = 1;
    return st;
}

Random::State& Current() {
    static Random::State state = Seeded(std::random_device{}());
    return state;
}

std::uint32_t Rotl(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

}  // namespace

void Random::InitState(std::uint32_t seed) {
    Current() = Seeded(seed);
}
Random::State Random::GetState() {
    return Current();
}
void Random::SetState(const State& state) {
    Current() = state;
    if ((state.s[0] | state.s[1] | state.s[2] | state.s[3]) == 0)
        Current().s[0] = 1;
}

std::uint32_t Random::NextUInt() {
    std::uint32_t* s = Current().s;
    const std::uint32_t result = Rotl(s[1] * 5, 7) * 9;
    const std::uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (minInclusive == maxExclusive)
        return minInclusive;
    const bool reversed = minInclusive > maxExclusive;
    // Reversed bounds map to (max, min]: Range(10, 7) gives low 8 and span 3, so results are 8 to
    // 10. The 64-bit arithmetic holds even the widest span, 4294967295.
    const std::int64_t low = reversed ? static_cast<std::int64_t>(maxExclusive) + 1 : minInclusive;
    const std::uint64_t span =
        reversed ? static_cast<std::uint64_t>(static_cast<std::int64_t>(minInclusive) - maxExclusive)
                 : static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Scales the draw by its high bits: 0x80000000 with span 100 gives offset 50. The offset stays
    // below span.
    const std::uint64_t offset = (static_cast<std::uint64_t>(NextUInt()) * span) >> 32;
    return static_cast<int>(low + static_cast<std::int64_t>(offset));
}

float Random::Value() {
    // Keeps the top 24 bits, which a float holds exactly; the largest, 16777215, divides to
    // exactly 1.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Random::Range(float minInclusive, float maxInclusive) {
    const float v = minInclusive + (maxInclusive - minInclusive) * Value();
    // Rounding in the line above can pass an end, and clamp needs its bounds in ascending order
    // even when the caller's are reversed.
    return std::clamp(v, std::min(minInclusive, maxInclusive), std::max(minInclusive, maxInclusive));
}

Vector2 Random::InsideUnitCircle() {
    // Draws points in the square until one lies in the circle, which keeps the spread even. The
    // number of draws varies from call to call.
    for (;;) {
        const float x = Range(-1.0f, 1.0f);
        const float y = Range(-1.0f, 1.0f);
        if (x * x + y * y <= 1.0f)
            return {x, y};
    }
}

Vector3 Random::InsideUnitSphere() {
    for (;;) {
        const float x = Range(-1.0f, 1.0f);
        const float y = Range(-1.0f, 1.0f);
        const float z = Range(-1.0f, 1.0f);
        if (x * x + y * y + z * z <= 1.0f)
            return {x, y, z};
    }
}

Vector3 Random::OnUnitSphere() {
    for (;;) {
        const Vector3 v = InsideUnitSphere();
        const float m = v.Magnitude();
        // Very short vectors are drawn again, as dividing by a length near zero gives a poor
        // direction.
        if (m > 1e-3f)
            return v / m;
    }
}

}  // namespace engine
