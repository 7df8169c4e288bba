#pragma once

#include "engine/assets/Assets.h"
#include "engine/di/DiContainer.h"

namespace engine {

// Binds the configuration asset T (configs/<TypeName<T>()>.json) into the container as an instance,
// the same object wherever it is bound. Throws AssetError when it cannot be loaded.
template <class T>
auto BindConfig(DiContainer& container, Assets& assets = Assets::Current()) {
    return container.BindInstance(assets.LoadConfig<T>());
}

}  // namespace engine
