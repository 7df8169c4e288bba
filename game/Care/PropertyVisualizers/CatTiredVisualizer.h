#pragma once

#include <string>

#include "game/Care/PropertyVisualizers/IdleVisualizer.h"

namespace game::PropertyVisualizers {

// The energy need's idle, with a slow tired walk and run (the follow camera's tired speed); the toilet's,
// washing's and satiety's win over it.
class CatTiredVisualizer final : public IdleVisualizer {
    ENGINE_COMPONENT(CatTiredVisualizer)

public:
    static constexpr const char* WALK_NAME_ANIMATION = "Walk";
    static constexpr const char* RUN_NAME_ANIMATION = "Run";

    ENGINE_FIELDS(CatTiredVisualizer);

protected:
    std::vector<Properties::PropertyType> GivesWayTo() const override {
        return {Properties::PropertyType::Toilet, Properties::PropertyType::Washing,
                Properties::PropertyType::Satiety};
    }
    std::shared_ptr<engine::AnimatorOverrideController> ReplaceIdleAnimation() override;

private:
    std::string _newWalkAnimation;
    std::string _newRunAnimation;
};

}  // namespace game::PropertyVisualizers
