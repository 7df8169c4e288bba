#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// The process-wide seedable random source (xoshiro128**; same sequence on every platform).
// Seeded from the machine at start; InitState(seed) makes runs repeatable.
// Integer ranges exclude the upper bound, float ranges include it.
class Random {
public:
    static void InitState(std::uint32_t seed);
    // The whole generator state, to save and restore a sequence.
    struct State {
        std::uint32_t s[4];
    };
    static State GetState();
    static void SetState(const State& state);

    // [minInclusive, maxExclusive); min when the range is empty; with min > max, (max, min].
    static int Range(int minInclusive, int maxExclusive);
    // [min, max], both ends possible; works with min > max as well.
    static float Range(float minInclusive, float maxInclusive);
    // Uniform in [0, 1], 1 included.
    static float Value();
    static Vector2 InsideUnitCircle();
    static Vector3 InsideUnitSphere();
    static Vector3 OnUnitSphere();
    // 32 random bits.
    static std::uint32_t NextUInt();

    // In-place Fisher-Yates shuffle.
    template <class T>
    static void Shuffle(std::vector<T>& items) {
        for (std::size_t i = items.size(); i > 1; --i) {
            const std::size_t j = static_cast<std::size_t>(Range(0, static_cast<int>(i)));
            using std::swap;
            swap(items[i - 1], items[j]);
        }
    }
};

}  // namespace engine
