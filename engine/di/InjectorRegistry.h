#pragma once

#include <typeindex>

#include "engine/core/ComponentRegistry.h"
#include "engine/di/ComponentInjector.h"
#include "engine/di/DiContainer.h"

namespace engine {

class Component;

// Injects a component whose class is known only at run time: calls its Construct with its Inject list.
using ComponentInjector = void (*)(DiContainer& container, Component& component);

// The injectors of component classes, by exact class. DiContainer::InjectGameObject asks it for each
// component, so a component class is registered with its injector, best in one go with its name:
//
//     engine::InjectorRegistry::RegisterComponent<LoadScreen>();   // or
//     ENGINE_REGISTER_INJECTABLE(LoadScreen)
//
// Classes without an Inject list need no injector (Register<T> is then a no-op, InjectorOf<T> is null).
class InjectorRegistry {
public:
    template <class T>
    static ComponentInjector InjectorOf() {
        static_assert(std::is_base_of_v<Component, T>, "injectors are for components");
        if constexpr (di_detail::HasInject<T>) {
            return [](DiContainer& container, Component& component) {
                container.InjectInto(static_cast<T&>(component), std::tuple<>{});
            };
        } else {
            return nullptr;
        }
    }

    template <class T>
    static void Register() {
        if (ComponentInjector injector = InjectorOf<T>()) {
            Register(std::type_index(typeid(T)), injector);
        }
    }

    // Registers the class's name (ComponentRegistry) and its injector.
    template <class T>
    static void RegisterComponent() {
        ComponentRegistry::Register<T>();
        Register<T>();
    }

    static void Register(std::type_index type, ComponentInjector injector);
    // Null when the class has none.
    static ComponentInjector Find(std::type_index type);
};

}  // namespace engine

#define ENGINE_DI_CONCAT_INNER(a, b) a##b
#define ENGINE_DI_CONCAT(a, b) ENGINE_DI_CONCAT_INNER(a, b)

// At namespace scope in the component's .cpp: `ENGINE_REGISTER_INJECTABLE(game::LoadScreen);` registers
// the name and the injector. As with every static registration, the linker drops an otherwise unreferenced
// object file of a static library, and the registration with it.
#define ENGINE_REGISTER_INJECTABLE(Type)                                               \
    static const bool ENGINE_DI_CONCAT(engine_injectable_registered_, __LINE__) = [] { \
        ::engine::InjectorRegistry::RegisterComponent<Type>();                         \
        return true;                                                                   \
    }()
