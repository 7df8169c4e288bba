#pragma once

#include "engine/core/TypeName.h"

namespace game::Core::Signals {

// The saved location has loaded in the game scene (fired once per run).
struct LocationLoadedSignal {
    ENGINE_TYPE_NAME(LocationLoadedSignal)
};

}  // namespace game::Core::Signals
