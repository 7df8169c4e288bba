#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/Deps.h"

namespace game::InterestZones {

class ICatPositioningService;
class InterestZone;

// A location's zone set, registered with the positioning service when it starts.
class InterestZones final : public engine::Component {
    ENGINE_COMPONENT(InterestZones)

public:
    using Inject = engine::Deps<ICatPositioningService>;
    void Construct(std::shared_ptr<ICatPositioningService> catPositioningService);

    // Flips the editor drawing of every zone.
    void ChangeGizmosVisibility();
    const std::vector<engine::Ref<InterestZone>>& Zones() const { return _interestZones; }

    void Start() override;
    ENGINE_FIELDS(InterestZones);

private:
    std::shared_ptr<ICatPositioningService> _catPositioningService;
    std::vector<engine::Ref<InterestZone>> _interestZones;
};

}  // namespace game::InterestZones
