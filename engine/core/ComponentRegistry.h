#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeName.h"

namespace engine {

class CloneMap;
class DiContainer;

// Gives a component made from a template its dependencies (and runs its Construct hook).
using ComponentInjector = void (*)(DiContainer& container, Component& component);

// Whether a class declares what it is given (engine::Uses, engine/di/Uses.h).
template <class T>
concept DeclaresDependencies = requires {
    typename T::UsesList;
};

// The injector of a component class with dependencies. Specialised by engine/di/ComponentInjector.h,
// which a component with dependencies includes where it registers.
template <class T>
struct InjectorOf {
    static constexpr bool DEFINED = false;
};

// Component classes by their stable name (process wide): templates create components by name, the
// container injects them with the injector registered beside the factory, and Instantiate uses the
// factory for components that do not override NewInstance.
//
// A component class registers with one declaration at namespace scope in its .cpp:
//
//     ENGINE_REGISTER_COMPONENT(game::Cat::Cat);
//
// which registers its name, its factory and, when it declares dependencies, its injector. Every
// library of the project is linked whole into the executables (cmake/CatGame.cmake), so the linker
// keeps these registrations. Two classes under one name are refused: CheckUniqueNames throws naming
// both (GameApplication calls it at start). Register<T>() does the same at run time (tests).
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    // Copies the serialized state of one component into another of the same class, remapping
    // references into the copied tree (installed by the serialization module).
    using FieldCopier = std::function<void(const Component& from, Component& to, const CloneMap& map)>;

    template <class T>
    requires std::is_base_of_v<Component, T> && std::is_default_constructible_v<T>
    static void Register() {
        static_assert(!DeclaresDependencies<T> || InjectorOf<T>::DEFINED,
                      "a component with dependencies registers with its injector: include "
                      "engine/di/ComponentInjector.h where it is registered");
        ComponentInjector injector = nullptr;
        if constexpr (InjectorOf<T>::DEFINED) {
            injector = InjectorOf<T>::Get();
        }
        Register(
            typeid(T), std::string(TypeName<T>()),
            [] {
                auto component = std::unique_ptr<Component>(new T());
                component->_passes = Component::PassesOf<T>();
                return component;
            },
            injector);
    }
    // A factory under a name, for a class known only at run time; `type` identifies the class.
    static void Register(const std::type_info& type, std::string name, Factory factory,
                         ComponentInjector injector = nullptr);
    static bool Contains(std::string_view name);
    // A new component of the named class, or nullptr when the name is unknown.
    static std::unique_ptr<Component> Create(std::string_view name);
    static std::vector<std::string> Names();
    // The injector of the exact class, null when it has no dependencies.
    static ComponentInjector FindInjector(std::type_index type);

    // Throws std::logic_error naming both classes when two classes were registered under one name
    // (the first one keeps the name), once for each such registration.
    static void CheckUniqueNames();

    static void SetFieldCopier(FieldCopier copier);
    static const FieldCopier& GetFieldCopier();
};

namespace detail {
template <class T>
struct ComponentRegistrar {
    ComponentRegistrar() { ComponentRegistry::Register<T>(); }
};
}  // namespace detail

}  // namespace engine

#define ENGINE_REGISTRY_CONCAT_INNER(a, b) a##b
#define ENGINE_REGISTRY_CONCAT(a, b) ENGINE_REGISTRY_CONCAT_INNER(a, b)

// At namespace scope in the component's .cpp: registers name, factory and injector at start-up.
#define ENGINE_REGISTER_COMPONENT(Type)                                                              \
    [[maybe_unused]] static const ::engine::detail::ComponentRegistrar<Type> ENGINE_REGISTRY_CONCAT( \
        engineComponentRegistrar_, __LINE__) {}
