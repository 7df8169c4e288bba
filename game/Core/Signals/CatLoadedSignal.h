#pragma once

#include "engine/core/TypeName.h"

namespace game::Core::Signals {

// The cat exists in the game scene (fired once per run).
struct CatLoadedSignal {
    ENGINE_TYPE_NAME(CatLoadedSignal)
};

}  // namespace game::Core::Signals
