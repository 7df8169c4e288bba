#pragma once

#include "engine/async/Task.h"

namespace game::Core::Services::InApp {

// The game's store purchases.
class IInAppService {
public:
    virtual ~IInAppService() = default;
    // Starts the store layer; on AppBootstrappedSignal the purchases held back during start-up are handed
    // out and ProductsRestoredSignal fires.
    virtual engine::Task<void> Bootstrap() = 0;
};

}  // namespace game::Core::Services::InApp
