#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/ILateDisposable.h"
#include "engine/di/ILateTickable.h"
#include "engine/di/ITickable.h"
#include "engine/di/TypeTag.h"

namespace engine {
class DiContainer;
}

namespace engine::di_detail {

// The container hooks an object implements, found from its concrete type.
struct Hooks {
    IInitializable* initializable = nullptr;
    ITickable* tickable = nullptr;
    ILateTickable* lateTickable = nullptr;
    IDisposable* disposable = nullptr;
    ILateDisposable* lateDisposable = nullptr;
};

template <class T>
constexpr bool HAS_HOOKS = std::is_base_of_v<IInitializable, T> || std::is_base_of_v<ITickable, T> ||
                           std::is_base_of_v<ILateTickable, T> || std::is_base_of_v<IDisposable, T> ||
                           std::is_base_of_v<ILateDisposable, T>;

template <class T>
Hooks HooksOf(void* object) {
    Hooks hooks;
    T* typed = static_cast<T*>(object);
    if constexpr (std::is_base_of_v<IInitializable, T>)
        hooks.initializable = typed;
    if constexpr (std::is_base_of_v<ITickable, T>)
        hooks.tickable = typed;
    if constexpr (std::is_base_of_v<ILateTickable, T>)
        hooks.lateTickable = typed;
    if constexpr (std::is_base_of_v<IDisposable, T>)
        hooks.disposable = typed;
    if constexpr (std::is_base_of_v<ILateDisposable, T>)
        hooks.lateDisposable = typed;
    return hooks;
}

// Turns a pointer to the concrete object into a pointer to one of its contracts (base classes),
// adjusting the address where the base does not sit at offset 0.
using Caster = std::shared_ptr<void> (*)(const std::shared_ptr<void>& concrete);

template <class Concrete, class Contract>
std::shared_ptr<void> CastTo(const std::shared_ptr<void>& concrete) {
    Contract* base = static_cast<Concrete*>(concrete.get());
    return std::shared_ptr<void>(concrete, base);
}

struct Binding;

// One type a binding answers for.
struct Contract {
    TypeTag type = nullptr;
    Caster cast = nullptr;
    std::shared_ptr<void> cached;  // set once the object exists
};

enum class Source { Type, Instance, Factory, SubContainer };

// One binding statement. Every binding is a single instance, made by the container that owns the binding
// on first request, or at start when it is eager or implements a container hook.
struct Binding {
    DiContainer* owner = nullptr;
    std::size_t order = 0;
    TypeTag concrete = nullptr;
    std::vector<Contract> contracts;
    std::string id;
    std::vector<TypeTag> injectedInto;  // empty: any consumer

    Source source = Source::Type;
    std::function<std::shared_ptr<void>(DiContainer&)> create;  // Type, Factory, SubContainer (from the sub)
    std::function<void(DiContainer&)> install;                  // SubContainer
    std::shared_ptr<DiContainer> sub;                           // SubContainer, once made
    Hooks (*hooksOf)(void*) = nullptr;                          // null when the binding runs no hooks
    bool hasHooks = false;  // the class implements a hook: made at start (even from a sub-container)
    bool nonLazy = false;
    bool madeByTo = false;

    std::shared_ptr<void> instance;  // the concrete object
    Hooks hooks;
    bool creating = false;
};

template <class Concrete>
void SetConcrete(Binding& binding) {
    binding.concrete = TagOf<Concrete>();
    binding.hooksOf = HAS_HOOKS<Concrete> ? &HooksOf<Concrete> : nullptr;
    binding.hasHooks = HAS_HOOKS<Concrete>;
}

template <class Concrete, class Contract_>
constexpr bool IS_CONTRACT_OF = std::is_base_of_v<Contract_, Concrete> || std::is_same_v<Contract_, Concrete>;

// Adds a contract. `Bind<IA, IB>()` starts with IA as its class and no way to reach IB; To<T>() or a From...
// call then sets a class that has both (Retype), otherwise making the object fails with a DiError.
template <class Concrete, class Contract_>
void AddContract(Binding& binding) {
    Caster cast = nullptr;
    if constexpr (IS_CONTRACT_OF<Concrete, Contract_>) {
        cast = &CastTo<Concrete, Contract_>;
    }
    binding.contracts.push_back(Contract{TagOf<Contract_>(), cast, {}});
}

}  // namespace engine::di_detail
