#pragma once

#include "engine/json/EnumNames.h"

namespace game::GameStateService {

// What an interaction switches: UI to CAMERA act in the list of items to disable, PROPERTY to
// SLEEPING_CONTROLS in the list of items to enable; an item in the other list does nothing.
enum class GameplayInteractionItems {
    UI = 0,
    INPUT = 1,
    CAT_STATE = 2,
    CAT_VISIBILITY = 3,
    CAT_RAGDOLL = 4,
    CAMERA = 5,
    PROPERTY = 6,
    CART_CONTROLS = 7,
    DUMMY_CONTROL = 8,
    SLEEPING_CONTROLS = 9,
};
ENGINE_ENUM_NAMES(GameplayInteractionItems, UI, INPUT, CAT_STATE, CAT_VISIBILITY, CAT_RAGDOLL, CAMERA,
                  PROPERTY, CART_CONTROLS, DUMMY_CONTROL, SLEEPING_CONTROLS);

}  // namespace game::GameStateService
