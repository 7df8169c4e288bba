#pragma once

#include "game/Care/PropertyVisualizers/IdleVisualizer.h"

namespace game::PropertyVisualizers {

// The toilet need's idle: it gives way to no other need.
class CatToiletVisualizer final : public IdleVisualizer {
    ENGINE_COMPONENT(CatToiletVisualizer)

protected:
    std::vector<Properties::PropertyType> GivesWayTo() const override { return {}; }
};

}  // namespace game::PropertyVisualizers
