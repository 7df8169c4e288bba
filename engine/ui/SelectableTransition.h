#pragma once

#include "engine/json/EnumNames.h"

namespace engine::ui {

// How a selectable shows its state: not at all, or by tinting its target graphic (ColorBlock).
enum class SelectableTransition { None, ColorTint };
ENGINE_ENUM_NAMES(SelectableTransition, None, ColorTint);

}  // namespace engine::ui
