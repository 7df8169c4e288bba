/*
 * Declares the service that carries out state changes and owns the two events about them.
 * Listeners subscribe through the returned references and must remove their handles while the
 * service is alive. The container is optional and is used only to inject the coal that burning
 * creates.
 */
#pragma once

#include "engine/di/Uses.h"
#include "game/World/InteractableObjectsBase/IObjectsRestoreService.h"
#include "game/World/InteractableObjectsBase/IStateApplierService.h"
#include "game/World/InteractableObjectsBase/Repositories.h"

namespace engine {
class DiContainer;
}

namespace game::InteractableObjectsBase {

class StateApplierService final
    : public IStateApplierService,
      public engine::Uses<IPersistentStatesRepository, IStatableObjectRepository,
                          engine::Optional<engine::DiContainer>, ObjectsRestore::IObjectsRestoreService> {
public:
    engine::Event<>& PlayVFX() override { return _playVFX; }
    engine::Event<engine::GameObject&>& CoalCreatedFromWorld() override { return _coalCreatedFromWorld; }
    void ApplyByType(StatableObject& target, StateType state) override;
    // Does what ApplyByType does, then raises PlayVFX, which has no arguments and so does not tell
    // listeners which prop changed.
    void ApplyByTypeWithVFX(StatableObject& target, StateType state) override;

private:
    void Burn(StatableObject& target);

    engine::Event<> _playVFX;
    engine::Event<engine::GameObject&> _coalCreatedFromWorld;
};

}  // namespace game::InteractableObjectsBase
