#pragma once

namespace engine {
class GameObject;
}

namespace game::InteractableObjectsBase {

// Destroys an object that is used up or taken away: every IControlDestroy on it drops what it kept first.
void DestroyControlled(engine::GameObject& object);

}  // namespace game::InteractableObjectsBase
