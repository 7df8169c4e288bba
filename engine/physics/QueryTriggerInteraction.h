#pragma once

#include "engine/json/EnumNames.h"

namespace engine {

// Whether a query reports trigger colliders: as Physics::QueriesHitTriggers() says (UseGlobal), never
// (Ignore) or always (Collide).
enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };
ENGINE_ENUM_NAMES(QueryTriggerInteraction, UseGlobal, Ignore, Collide);

}  // namespace engine
