/*
 * Answers pointer questions by looking up a registered raycaster, casting from the mouse position
 * and searching the hit objects for a component.
 */
#include "game/Hud/UI/UIRaycaster/GlobalUIRaycaster.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerEventData.h"
#include "game/Hud/UI/Root/Inventory/InventoryView.h"
#include "game/Hud/UI/Root/Inventory/InventoryViewCell.h"

namespace game::UI::UIRaycaster {

void GlobalUIRaycaster::SetRaycasterForUI(Raycasters type, engine::ui::GraphicRaycaster* uiRaycaster) {
    _raycasters[type] = engine::Ref<engine::ui::GraphicRaycaster>(uiRaycaster);
}

// Null for an id that was never registered, and also when the stored Ref yields nothing. Using
// find leaves the map unchanged, where operator[] would insert an entry.
engine::ui::GraphicRaycaster* GlobalUIRaycaster::Registered(Raycasters type) const {
    auto it = _raycasters.find(type);
    return it == _raycasters.end() ? nullptr : it->second.Get();
}

bool GlobalUIRaycaster::IsPointerOnUI(Raycasters type) const {
    if (type != Raycasters::InventoryUIRaycaster) {
        return false;
    }
    engine::ui::GraphicRaycaster* raycaster = Registered(type);
    if (raycaster == nullptr) {
        return false;
    }
    // Kept in locals because || applied to the calls themselves would skip the second cast once a
    // cell is hit.
    const bool onCell = RaycastFor<Root::Inventory::InventoryViewCell>(*raycaster) != nullptr;
    const bool onView = RaycastFor<Root::Inventory::InventoryView>(*raycaster) != nullptr;
    return onCell || onView;
}

// Only the position is filled in on the event. The hits keep the raycaster's own order, which
// RaycastFor relies on for its first match.
std::vector<engine::ui::RaycastResult> GlobalUIRaycaster::Cast(
    const engine::ui::GraphicRaycaster& raycaster) {
    engine::ui::PointerEventData eventData;
    eventData.Position = engine::Input::MousePosition();
    std::vector<engine::ui::RaycastResult> hits;
    raycaster.Raycast(eventData, hits);
    return hits;
}

}  // namespace game::UI::UIRaycaster

ENGINE_REGISTER_COMPONENT(game::UI::UIRaycaster::GlobalUIRaycaster);
