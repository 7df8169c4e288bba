#pragma once

#include "engine/core/TypeName.h"

namespace game::Core::Signals {

// Start-up has passed its last awaited step (fired once per run).
struct AppBootstrappedSignal {
    ENGINE_TYPE_NAME(AppBootstrappedSignal)
};

}  // namespace game::Core::Signals
