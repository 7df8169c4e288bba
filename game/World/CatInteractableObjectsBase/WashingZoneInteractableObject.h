#pragma once

#include "engine/core/Ref.h"
#include "game/World/CatInteractableObjectsBase/CatInteractableObject.h"

namespace game::WashingZone {
class WashingZone;
}

namespace game::CatInteractableObjectsBase {

// The tub as a place: the cat dropped on it starts the washing mini-game. No tap handler and no activity
// check.
class WashingZoneInteractableObject final : public CatInteractableObject {
    ENGINE_COMPONENT(WashingZoneInteractableObject)

public:
    ENGINE_FIELDS(WashingZoneInteractableObject);

    void Interact() override;

private:
    engine::Ref<WashingZone::WashingZone> _washingZone;
};

}  // namespace game::CatInteractableObjectsBase
