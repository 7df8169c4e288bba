#pragma once

#include <memory>
#include <string>

#include "engine/render/Sprite.h"

namespace game::UI::Root::Inventory {

// What one cell of the inventory bar shows, built by the bar's controller.
struct InventoryCellData {
    std::shared_ptr<engine::Sprite> sprite;
    int inventoryRelatedIndex = 0;
    std::string itemName;
    std::string condition;
    int amount = 0;
    bool ShowBurningTimer = false;
    float RemainingTime = 0;
    float StartTime = 0;
    bool ShowBorder = false;
    std::shared_ptr<engine::Sprite> BorderSprite;
    std::shared_ptr<engine::Sprite> StateIcon;
};

}  // namespace game::UI::Root::Inventory
