#pragma once

#include "game/Care/PropertyVisualizers/IdleVisualizer.h"

namespace game::PropertyVisualizers {

// The washing need's idle; the toilet's wins over it.
class CatWashingVisualizer final : public IdleVisualizer {
    ENGINE_COMPONENT(CatWashingVisualizer)

protected:
    std::vector<Properties::PropertyType> GivesWayTo() const override {
        return {Properties::PropertyType::Toilet};
    }
};

}  // namespace game::PropertyVisualizers
