#pragma once

#include "engine/core/Ref.h"
#include "engine/di/Uses.h"
#include "game/World/InteractableObjectsBase/IObjectsRestoreService.h"
#include "game/World/InteractableObjectsBase/InteractableObject.h"

namespace engine {
class ParticleSystem;
}

namespace game::Locations::Bath::Props {

// Swallows every piece of trash let go over it: a puff, and its id stays registered with the restore
// service until its restore time has passed.
class TrashCan final : public engine::UsesMore<InteractableObjectsBase::InteractableObject,
                                               ObjectsRestore::IObjectsRestoreService> {
public:
    ENGINE_COMPONENT(TrashCan)
    ENGINE_FIELDS(TrashCan);

    bool IsInteractable(const InteractableObjectsBase::StatableObject& object) const override;
    void Interact(InteractableObjectsBase::StatableObject& object) override;

private:
    engine::Ref<engine::ParticleSystem> _destroyGarbageFX;
};

}  // namespace game::Locations::Bath::Props
