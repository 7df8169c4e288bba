/*
 * Pairs a label with a whole amount and renders both as text.
 */
#pragma once

#include <string>

namespace vendors::ads {

struct Reward {
    std::string Label;
    int Amount = 0;

    // "Reward: 1 coins"
    std::string ToString() const { return "Reward: " + std::to_string(Amount) + " " + Label; }
};

}  // namespace vendors::ads
