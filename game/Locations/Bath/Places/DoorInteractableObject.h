#pragma once

#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "game/World/CatInteractableObjectsBase/CatInteractableObject.h"

namespace game::Locations::Bath::Door {
class Door;
}

namespace game::CatInteractableObjectsBase {

// A location door as a place: the cat dropped on it goes straight through, with no needs check, no
// confirmation and no interaction state.
class DoorInteractableObject final : public CatInteractableObject {
    ENGINE_COMPONENT(DoorInteractableObject)

public:
    void Interact() override;
    Locations::Bath::Door::Door* Door() const { return _door.Get(); }

    ENGINE_FIELDS(DoorInteractableObject);

private:
    engine::Task<> InteractAsync();

    engine::Ref<Locations::Bath::Door::Door> _door;
};

}  // namespace game::CatInteractableObjectsBase
