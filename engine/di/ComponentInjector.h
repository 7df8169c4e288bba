#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/di/DiContainer.h"

namespace engine {

// The injector ENGINE_REGISTER_COMPONENT registers for a component class with a Uses list: gives the
// component its dependencies from the container of its tree, then runs its Construct hook.
template <class T>
requires DeclaresDependencies<T>
struct InjectorOf<T> {
    static constexpr bool DEFINED = true;
    static ComponentInjector Get() {
        return [](DiContainer& container, Component& component) {
            container.InjectInto(static_cast<T&>(component), std::tuple<>{});
        };
    }
};

}  // namespace engine
