#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Care/WashingZone/BubbleContainer.h"

namespace game::WashingZone {

// The washing cat's bubble regions, in order.
class BubbleContainersProvider final : public engine::Component {
    ENGINE_COMPONENT(BubbleContainersProvider)

public:
    ENGINE_FIELDS(BubbleContainersProvider);

    std::vector<BubbleContainer*> Containers() const;
    // Replaces the list (scenes built in code).
    void SetContainers(std::vector<BubbleContainer*> containers);

private:
    std::vector<engine::Ref<BubbleContainer>> containers;
};

}  // namespace game::WashingZone
