#pragma once

#include "engine/json/EnumNames.h"

namespace game::BreakableObjectsService {

// The rides that wear out; the member name is part of the ride's broken-flag save key.
enum class BreakableObjectType { Basketball = 0, Trampoline = 1, Swing = 2 };
ENGINE_ENUM_NAMES(BreakableObjectType, Basketball, Trampoline, Swing);

}  // namespace game::BreakableObjectsService
