#pragma once

#include <functional>

#include "engine/core/CancellationToken.h"

namespace engine {

class Object;

// Calls `action` after `seconds` of scaled game time (at least one frame), at an Update point, unless its
// owner ends first: a scene object's destruction (its DestroyToken), or a token's cancellation (a
// Lifetime's, engine/core/Lifetime.h). An exception of `action` is logged.
void InvokeAfter(const Object& owner, float seconds, std::function<void()> action);
void InvokeAfter(CancellationToken lifetime, float seconds, std::function<void()> action);

}  // namespace engine
