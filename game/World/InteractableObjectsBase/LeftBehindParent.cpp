/*
 * Compares addresses to recognise an object that is its own root, which has no tree to share.
 */
#include "game/World/InteractableObjectsBase/LeftBehindParent.h"

#include "engine/core/Transform.h"

namespace game::InteractableObjectsBase {

engine::Transform* LeftBehindParent(engine::Transform& object) {
    engine::Transform& root = object.Root();
    return &root == &object ? nullptr : &root;
}

}  // namespace game::InteractableObjectsBase
