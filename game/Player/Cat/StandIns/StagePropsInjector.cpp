/*
 * Passes every root that still resolves to an object to the container for injection, and skips the
 * others.
 */
#include "game/Player/Cat/StandIns/StagePropsInjector.h"

#include "engine/core/GameObject.h"
#include "engine/di/DiContainer.h"

namespace game::Cat {

void StagePropsInjector::Initialize() {
    for (const engine::Ref<engine::GameObject>& root : _roots) {
        if (engine::GameObject* object = root.Get()) {
            _container.InjectGameObject(*object);
        }
    }
}

}  // namespace game::Cat
