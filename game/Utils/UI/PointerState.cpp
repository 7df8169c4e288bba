/*
 * Answers whether the UI has a claim on the pointer, asking the current event system afresh on
 * each call; without one the answer is false.
 */
#include "game/Utils/UI/PointerState.h"

#include "engine/ui/EventSystem.h"

namespace game::Utils::UI {

bool PointerState::IsPointerOnUI() {
    const engine::ui::EventSystem* eventSystem = engine::ui::EventSystem::Current();
    if (!eventSystem) {
        return false;
    }
    return eventSystem->IsPointerOverGameObject() || eventSystem->CurrentSelectedGameObject() != nullptr;
}

}  // namespace game::Utils::UI
