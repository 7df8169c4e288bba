#pragma once

#include "engine/core/TypeName.h"

namespace game::Core::Signals {

// The application gained or lost the focus.
struct AppStateChangeSignal {
    ENGINE_TYPE_NAME(AppStateChangeSignal)
    bool HasFocus = false;

    explicit AppStateChangeSignal(bool hasFocus) : HasFocus(hasFocus) {}
};

}  // namespace game::Core::Signals
