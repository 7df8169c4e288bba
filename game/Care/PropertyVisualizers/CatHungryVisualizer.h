#pragma once

#include "game/Care/PropertyVisualizers/IdleVisualizer.h"

namespace game::PropertyVisualizers {

// The satiety need's idle; the toilet's and washing's win over it. While the food screen is open it
// holds the lock and shows the base idle; when the screen closes it decides again.
class CatHungryVisualizer final : public IdleVisualizer {
    ENGINE_COMPONENT(CatHungryVisualizer)

public:
    void HandlePropertyLevelChanged(float newLevel, float oldLevel) override;
    void Start() override;
    void OnDestroy() override;

protected:
    std::vector<Properties::PropertyType> GivesWayTo() const override {
        return {Properties::PropertyType::Toilet, Properties::PropertyType::Washing};
    }

private:
    void HandleFoodScreen(bool opened);

    bool _isFoodScreenOpened = false;
    std::shared_ptr<engine::IDisposable> _foodScreen;
};

}  // namespace game::PropertyVisualizers
