/*
 * Disposes the scene's container when the component is destroyed, then drops it, so a repeated
 * call does nothing.
 */
#include "game/Bootstrap/SceneContext.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/di/DiContainer.h"

namespace game::Bootstrap {

void SceneContext::OnDestroy() {
    if (_container) {
        _container->Dispose();
        _container.reset();
    }
}

}  // namespace game::Bootstrap

ENGINE_REGISTER_COMPONENT(game::Bootstrap::SceneContext);
