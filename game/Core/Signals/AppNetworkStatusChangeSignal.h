#pragma once

#include "engine/core/TypeName.h"

namespace game::Core::Signals {

// The network checker reports a new state.
struct AppNetworkStatusChangeSignal {
    ENGINE_TYPE_NAME(AppNetworkStatusChangeSignal)
    bool IsConnected = false;

    explicit AppNetworkStatusChangeSignal(bool isConnected) : IsConnected(isConnected) {}
};

}  // namespace game::Core::Signals
