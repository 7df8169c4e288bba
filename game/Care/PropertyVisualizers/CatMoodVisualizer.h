#pragma once

#include "game/Care/PropertyVisualizers/IdleVisualizer.h"

namespace game::PropertyVisualizers {

// The mood need's idle, the last in priority. While the cat is in a play zone it holds the lock and shows
// the base idle; when the zone ends it decides again.
class CatMoodVisualizer final : public IdleVisualizer {
    ENGINE_COMPONENT(CatMoodVisualizer)

public:
    void HandlePropertyLevelChanged(float newLevel, float oldLevel) override;
    void Start() override;
    void OnDestroy() override;

protected:
    std::vector<Properties::PropertyType> GivesWayTo() const override {
        return {Properties::PropertyType::Toilet, Properties::PropertyType::Washing,
                Properties::PropertyType::Satiety, Properties::PropertyType::Energy};
    }

private:
    void HandleZone(bool active);

    bool _isZoneActive = false;
    // The activity of the zone that became active (the zone itself may be gone when it ends).
    Properties::ActivityType _zoneActivity = Properties::ActivityType::None;
    std::shared_ptr<engine::IDisposable> _zone;
};

}  // namespace game::PropertyVisualizers
