#pragma once

#include "engine/core/TypeName.h"

namespace game::Core::Signals {

// The application was paused or resumed.
struct AppPauseSignal {
    ENGINE_TYPE_NAME(AppPauseSignal)
    bool PauseStatus = false;

    explicit AppPauseSignal(bool pauseStatus) : PauseStatus(pauseStatus) {}
};

}  // namespace game::Core::Signals
