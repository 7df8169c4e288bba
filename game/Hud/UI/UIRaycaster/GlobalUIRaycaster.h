#pragma once

#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RaycastResult.h"
#include "game/Hud/UI/UIRaycaster/Raycasters.h"

namespace game::UI::UIRaycaster {

// The registry of graphic raycasters world input asks whether the pointer is over the inventory bar,
// and which inventory component lies under it. Every question casts afresh from the current pointer
// position through the raycaster registered under InventoryUIRaycaster (the only id).
class GlobalUIRaycaster final : public engine::Component {
    ENGINE_COMPONENT(GlobalUIRaycaster)

public:
    // Stores the raycaster under the id, replacing an earlier one.
    void SetRaycasterForUI(Raycasters type, engine::ui::GraphicRaycaster* uiRaycaster);

    // True when the pointer is over an inventory cell or the inventory view (both casts are made);
    // false for other ids and before a raycaster is registered.
    bool IsPointerOnUI(Raycasters type) const;

    // The first T on a hit object (front-most first), or null.
    template <class T>
    T* TryFindObjectByRaycast(Raycasters /*type*/) const {
        engine::ui::GraphicRaycaster* raycaster = Registered(Raycasters::InventoryUIRaycaster);
        return raycaster ? RaycastFor<T>(*raycaster) : nullptr;
    }

private:
    engine::ui::GraphicRaycaster* Registered(Raycasters type) const;
    static std::vector<engine::ui::RaycastResult> Cast(const engine::ui::GraphicRaycaster& raycaster);

    template <class T>
    static T* RaycastFor(const engine::ui::GraphicRaycaster& raycaster) {
        for (const engine::ui::RaycastResult& hit : Cast(raycaster)) {
            if (hit.Object != nullptr) {
                if (T* found = hit.Object->GetComponent<T>()) {
                    return found;
                }
            }
        }
        return nullptr;
    }

    std::map<Raycasters, engine::Ref<engine::ui::GraphicRaycaster>> _raycasters;
};

}  // namespace game::UI::UIRaycaster
