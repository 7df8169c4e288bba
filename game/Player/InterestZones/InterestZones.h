#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/Uses.h"

namespace game::InterestZones {

class ICatPositioningService;
class InterestZone;

// A location's zone set, registered with the positioning service when it starts.
class InterestZones final : public engine::Uses<ICatPositioningService>, public engine::Component {
    ENGINE_COMPONENT(InterestZones)

public:
    // Flips the editor drawing of every zone.
    void ChangeGizmosVisibility();
    const std::vector<engine::Ref<InterestZone>>& Zones() const { return _interestZones; }

    void Start() override;
    ENGINE_FIELDS(InterestZones);

private:
    std::vector<engine::Ref<InterestZone>> _interestZones;
};

}  // namespace game::InterestZones
