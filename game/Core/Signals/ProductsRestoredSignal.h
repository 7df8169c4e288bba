#pragma once

#include "engine/core/TypeName.h"

namespace game::Core::Signals {

// The purchases held back during start-up have been handed out.
struct ProductsRestoredSignal {
    ENGINE_TYPE_NAME(ProductsRestoredSignal)
};

}  // namespace game::Core::Signals
