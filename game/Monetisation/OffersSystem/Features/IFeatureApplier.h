#pragma once

#include <string>

#include "engine/async/Task.h"
#include "game/Data/Offer.h"

namespace game::OffersSystem::Features {

// Grants one feature of an offer.
class IFeatureApplier {
public:
    virtual ~IFeatureApplier() = default;
    // Reads the feature's parameters from its Value text; throws when the text does not fit.
    virtual void SetValue(const std::string& value) = 0;
    virtual engine::Task<void> Apply(const Offer& offer) = 0;
};

}  // namespace game::OffersSystem::Features
