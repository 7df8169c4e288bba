/*
 * Destroys an object whose savables must not treat it as an ordinary unload. Each is told first,
 * because the flag has to be set by the time destruction reaches it.
 */
#include "game/World/InteractableObjectsBase/DestroyControlled.h"

#include "engine/core/GameObject.h"
#include "game/World/InteractableObjectsBase/IControlDestroy.h"

namespace game::InteractableObjectsBase {

void DestroyControlled(engine::GameObject& object) {
    for (IControlDestroy* savable : object.GetComponents<IControlDestroy>()) {
        savable->SetControlDestroy(true);
    }
    engine::Object::Destroy(object);
}

}  // namespace game::InteractableObjectsBase
