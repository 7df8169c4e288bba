/*
 * Names the ids under which graphic raycasters are registered and looked up.
 */
#pragma once

#include "engine/json/EnumNames.h"

namespace game::UI::UIRaycaster {

enum class Raycasters { InventoryUIRaycaster = 0 };
ENGINE_ENUM_NAMES(Raycasters, InventoryUIRaycaster);

}  // namespace game::UI::UIRaycaster
