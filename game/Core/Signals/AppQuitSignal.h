#pragma once

#include "engine/core/TypeName.h"

namespace game::Core::Signals {

// The application quits.
struct AppQuitSignal {
    ENGINE_TYPE_NAME(AppQuitSignal)
};

}  // namespace game::Core::Signals
