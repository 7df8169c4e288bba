#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/di/Binding.h"
#include "engine/di/DiContainer.h"
#include "engine/di/DiError.h"

namespace engine {

// Completes one binding statement: `container.Bind<IFoo>().To<Foo>().AsSingle().NonLazy();`.
// `Concrete` is the class of the bound object, `Contracts` the types it answers for.
template <class Concrete, class... Contracts>
class BindingBuilder {
public:
    BindingBuilder(DiContainer& container, di_detail::Binding& binding)
        : _container(container), _binding(binding) {}

    // The object is a T made by the container (its Uses list given). T must derive from every contract.
    template <class T>
    BindingBuilder<T, Contracts...> To() {
        RequireNoSource("To");
        static_assert(!std::is_abstract_v<T>, "To<T>() needs a class the container can make");
        static_assert(di_detail::Constructible<T>::value,
                      "the container makes a class with its default constructor");
        Retype<T>();
        _binding.create = [](DiContainer& c) { return DiContainer::CreateSelf<T>(c); };
        _binding.madeByTo = true;
        return BindingBuilder<T, Contracts...>(_container, _binding);
    }

    // The binding is an existing object, shared with its owner.
    template <class U>
    BindingBuilder<U, Contracts...> FromInstance(std::shared_ptr<U> instance) {
        RequireNoSource("FromInstance");
        if (!instance) {
            throw DiError("FromInstance: null " + di_detail::NameOf<U>());
        }
        Retype<U>();
        _binding.source = di_detail::Source::Instance;
        _binding.create = nullptr;
        _binding.instance = std::shared_ptr<void>(std::move(instance));
        return BindingBuilder<U, Contracts...>(_container, _binding);
    }

    // The binding is a scene object (or anything given by pointer or Ref), not owned: it must outlive the
    // container's use of it, as the objects of the container's own tree do.
    template <class U>
    BindingBuilder<U, Contracts...> FromInstance(U* object) {
        if (!object) {
            throw DiError("FromInstance: null " + di_detail::NameOf<U>());
        }
        return FromInstance(di_detail::NotOwned(object));
    }
    template <di_detail::SceneObject U>
    BindingBuilder<U, Contracts...> FromInstance(U& object) {
        return FromInstance(&object);
    }
    template <class U>
    BindingBuilder<U, Contracts...> FromInstance(const Ref<U>& object) {
        return FromInstance(object.Get());
    }

    // The object comes from a function, called once, taking the container or nothing. It returns a
    // std::shared_ptr to a class deriving from every contract.
    template <class F>
    auto FromFactory(F factory) {
        RequireNoSource("FromFactory");
        using Result = decltype(Call(factory, std::declval<DiContainer&>()));
        static_assert(di_detail::IsSharedPtr<Result>::value, "a factory returns a std::shared_ptr");
        using U = typename Result::element_type;
        Retype<U>();
        _binding.source = di_detail::Source::Factory;
        _binding.create = [factory = std::move(factory)](DiContainer& c) -> std::shared_ptr<void> {
            std::shared_ptr<U> made = Call(factory, c);
            if (!made) {
                throw DiError("the factory of " + di_detail::NameOf<U>() + " returned null");
            }
            return made;
        };
        return BindingBuilder<U, Contracts...>(_container, _binding);
    }

    // The object is resolved from a child container that `install` fills, made when the binding is first
    // needed. The child's own hooks (Initialize...) run at this binding's place in the order.
    BindingBuilder& FromSubContainerResolve(std::function<void(DiContainer&)> install) {
        RequireNoSource("FromSubContainerResolve");
        if (!install) {
            throw DiError("FromSubContainerResolve: no install function for " +
                          di_detail::NameOf<Concrete>());
        }
        _binding.source = di_detail::Source::SubContainer;
        _binding.install = std::move(install);
        static_assert((di_detail::IS_CONTRACT_OF<Concrete, Contracts> && ...),
                      "the resolved class must derive from every contract of the binding");
        _binding.hooksOf = nullptr;  // the child container runs them
        _binding.create = [](DiContainer& sub) -> std::shared_ptr<void> { return sub.Resolve<Concrete>(); };
        return *this;
    }

    BindingBuilder& WithId(std::string id) {
        _binding.id = std::move(id);
        return *this;
    }

    // Only requests made for these classes see the binding (exact classes).
    template <class... Consumers>
    BindingBuilder& WhenInjectedInto() {
        static_assert(sizeof...(Consumers) > 0, "WhenInjectedInto needs at least one class");
        (_binding.injectedInto.push_back(di_detail::TagOf<Consumers>()), ...);
        return *this;
    }

    // Every binding is one single instance; AsSingle says so and keeps it lazy (made on first request).
    BindingBuilder& AsSingle() { return *this; }

    // Made when the container starts, in binding order.
    BindingBuilder& NonLazy() {
        _binding.nonLazy = true;
        return *this;
    }

private:
    template <class C, class... K>
    friend class BindingBuilder;

    template <class F>
    static auto Call(F& factory, DiContainer& container) {
        if constexpr (std::is_invocable_v<F&, DiContainer&>) {
            return factory(container);
        } else {
            return factory();
        }
    }

    void RequireNoSource(const char* what) const {
        if (_binding.source != di_detail::Source::Type || _binding.instance || _binding.madeByTo) {
            throw DiError(std::string(what) + ": the binding of " +
                          di_detail::NameOf(_binding.contracts[0].type) + " already has a source");
        }
    }

    template <class U>
    void Retype() {
        static_assert((di_detail::IS_CONTRACT_OF<U, Contracts> && ...),
                      "the bound class must derive from every contract of the binding");
        _binding.contracts.clear();
        (di_detail::AddContract<U, Contracts>(_binding), ...);
        di_detail::SetConcrete<U>(_binding);
    }

    DiContainer& _container;
    di_detail::Binding& _binding;
};

template <bool MADE_BY_SELF, class Concrete, class... Contracts>
BindingBuilder<Concrete, Contracts...> DiContainer::NewBinding() {
    di_detail::Binding& binding = AddBinding(di_detail::TagOf<Concrete>());
    (di_detail::AddContract<Concrete, Contracts>(binding), ...);
    di_detail::SetConcrete<Concrete>(binding);
    if constexpr (MADE_BY_SELF) {
        binding.create = [](DiContainer& c) { return CreateSelf<Concrete>(c); };
    }
    Index(binding);
    return BindingBuilder<Concrete, Contracts...>(*this, binding);
}

template <class First, class... More>
BindingBuilder<First, First, More...> DiContainer::Bind() {
    return NewBinding<true, First, First, More...>();
}

template <class T, class... Interfaces>
BindingBuilder<T, T, Interfaces...> DiContainer::BindInterfacesAndSelfTo() {
    static_assert((di_detail::IS_CONTRACT_OF<T, Interfaces> && ...),
                  "T must derive from every listed interface");
    return NewBinding<true, T, T, Interfaces...>();
}

template <class T, class... Interfaces>
BindingBuilder<T, Interfaces...> DiContainer::BindInterfacesTo() {
    static_assert(sizeof...(Interfaces) > 0, "BindInterfacesTo<T, I...>() lists the interfaces");
    static_assert((di_detail::IS_CONTRACT_OF<T, Interfaces> && ...),
                  "T must derive from every listed interface");
    return NewBinding<true, T, Interfaces...>();
}

template <class T>
BindingBuilder<T, T> DiContainer::BindInstance(std::shared_ptr<T> instance) {
    return NewBinding<false, T, T>().FromInstance(std::move(instance));
}

template <class T>
BindingBuilder<T, T> DiContainer::BindInstance(T* object) {
    if (!object) {
        throw DiError("BindInstance: null " + di_detail::NameOf<T>());
    }
    return NewBinding<false, T, T>().FromInstance(object);
}

template <di_detail::CopiedValue T>
BindingBuilder<std::decay_t<T>, std::decay_t<T>> DiContainer::BindInstance(T&& value) {
    using V = std::decay_t<T>;
    return NewBinding<false, V, V>().FromInstance(std::make_shared<V>(std::forward<T>(value)));
}

}  // namespace engine
