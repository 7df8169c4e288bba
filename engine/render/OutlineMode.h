#pragma once

#include "engine/json/EnumNames.h"

namespace engine {

// OutlineAll: the band shows also where other geometry hides the outlined renderers.
// OutlineVisible: only where they can be seen.
enum class OutlineMode { OutlineAll, OutlineVisible };
ENGINE_ENUM_NAMES(OutlineMode, OutlineAll, OutlineVisible);

}  // namespace engine
