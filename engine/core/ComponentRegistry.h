#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeName.h"

namespace engine {

class CloneMap;

// Component classes by their stable name (process wide): templates create components by name, and
// Instantiate uses it for components that do not override NewInstance.
//
// Register explicitly at start-up (ComponentRegistry::Register<Cat>()), or with
// ENGINE_REGISTER_COMPONENT(Cat) at namespace scope in the class's .cpp (beware: the linker drops
// an otherwise unreferenced object file of a static library, and its registration with it).
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    // Copies the serialized state of one component into another of the same class, remapping
    // references into the copied tree (installed by the serialization module).
    using FieldCopier = std::function<void(const Component& from, Component& to, const CloneMap& map)>;

    template <class T>
    requires std::is_base_of_v<Component, T> && std::is_default_constructible_v<T>
    static void Register() {
        Register(std::string(TypeName<T>()), [] { return std::unique_ptr<Component>(new T()); });
    }
    static void Register(std::string name, Factory factory);
    static bool Contains(std::string_view name);
    // A new component of the named class, or nullptr when the name is unknown.
    static std::unique_ptr<Component> Create(std::string_view name);
    static std::vector<std::string> Names();

    static void SetFieldCopier(FieldCopier copier);
    static const FieldCopier& GetFieldCopier();
};

namespace detail {
template <class T>
struct ComponentRegistrar {
    // A component with an Inject list registered here would be created without its dependencies.
    static_assert(!requires { typename T::Inject; },
                  "a component with an Inject list registers with ENGINE_REGISTER_INJECTABLE (engine/di)");
    ComponentRegistrar() { ComponentRegistry::Register<T>(); }
};
}  // namespace detail

}  // namespace engine

#define ENGINE_REGISTER_COMPONENT(Type) \
    static const ::engine::detail::ComponentRegistrar<Type> engineComponentRegistrar_##Type {}
