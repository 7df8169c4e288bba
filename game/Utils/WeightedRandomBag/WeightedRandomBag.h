#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace game::Utils::WeightedRandomBag {

// Picks one item at random, each with its own weight, by running totals: an item of weight w comes out
// with probability w / total. Weights are not checked; callers pass non-negative ones. Main thread only.
template <class T>
class WeightedRandomBag {
public:
    struct Entry {
        // The bag's running total just after this entry was added.
        double accumulatedWeight;
        T item;
    };

    // A generator seeded from the clock.
    WeightedRandomBag()
        : WeightedRandomBag(
              static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())) {}
    // A repeatable sequence of draws.
    explicit WeightedRandomBag(std::uint64_t seed) : rand(seed) {}

    void AddEntry(T item, double weight) {
        if (!(weight >= 0.0)) {
            _sorted = false;  // a negative (or NaN) weight breaks the order of the running totals
        }
        accumulatedWeight += weight;
        entries.push_back(Entry{accumulatedWeight, std::move(item)});
    }

    // The first entry, in the order of addition, whose running total reaches u x total for a uniform u
    // in [0, 1); the default T when the bag is empty. With a total of 0 that is the first entry.
    T GetRandom() {
        const double u = static_cast<double>(rand() >> 11) * 0x1.0p-53;
        const double r = u * accumulatedWeight;
        if (_sorted) {
            auto it = std::lower_bound(entries.begin(), entries.end(), r, [](const Entry& e, double value) {
                return e.accumulatedWeight < value;
            });
            return it != entries.end() ? it->item : T();
        }
        for (const Entry& entry : entries) {
            if (entry.accumulatedWeight >= r) {
                return entry.item;
            }
        }
        return T();
    }

    const std::vector<Entry>& Entries() const noexcept { return entries; }
    double AccumulatedWeight() const noexcept { return accumulatedWeight; }

private:
    std::vector<Entry> entries;
    double accumulatedWeight = 0.0;
    std::mt19937_64 rand;
    // Running totals never decrease while every weight is non-negative: the first entry reaching r is
    // then found by binary search, with the same result as the walk.
    bool _sorted = true;
};

}  // namespace game::Utils::WeightedRandomBag
