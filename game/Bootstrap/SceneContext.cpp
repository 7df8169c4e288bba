#include "game/Bootstrap/SceneContext.h"

#include "engine/di/DiContainer.h"

namespace game::Bootstrap {

void SceneContext::OnDestroy() {
    if (_container) {
        _container->Dispose();
        _container.reset();
    }
}

}  // namespace game::Bootstrap
