#pragma once

#include <chrono>
#include <cstddef>
#include <random>
#include <utility>

namespace game::Utils::Extensions {

class AdditionExtension {
public:
    // Fisher-Yates shuffle in place, with a new clock-seeded generator on every call. Any list with
    // size() and operator[].
    template <class List>
    static void Shuffle(List& list) {
        std::mt19937 rng(static_cast<std::mt19937::result_type>(
            std::chrono::high_resolution_clock::now().time_since_epoch().count()));
        std::size_t n = list.size();
        while (n > 1) {
            const std::size_t k = std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
            --n;
            using std::swap;
            swap(list[k], list[n]);
        }
    }
};

}  // namespace game::Utils::Extensions
