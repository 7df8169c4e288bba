/*
 * Registers a single InputStateService, so lookups by interface and by class share the same input
 * state and record.
 */
#include "game/Player/InputRelated/InputStateServiceInstaller.h"

#include "engine/di/DiContainer.h"
#include "game/Player/InputRelated/InputStateService.h"

namespace game::InputRelated {

void InputStateServiceInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInterfacesAndSelfTo<InputStateService, IInputStateService>().AsSingle();
}

}  // namespace game::InputRelated
