#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/di/DiError.h"
#include "engine/di/SignalDeclaration.h"
#include "engine/di/SignalSubscription.h"
#include "engine/di/TypeTag.h"

namespace engine {

namespace di_detail {

template <class M>
struct MemberTraits;

template <class M>
concept MemberFunction = std::is_member_function_pointer_v<M>;

#define ENGINE_DI_MEMBER_TRAITS(QUALIFIERS)                \
    template <class R, class C, class... A>                \
    struct MemberTraits<R (C::*)(A...) QUALIFIERS> {       \
        using Class = C;                                   \
        using Args = std::tuple<std::decay_t<A>...>;       \
        static constexpr std::size_t ARITY = sizeof...(A); \
    };
ENGINE_DI_MEMBER_TRAITS()
ENGINE_DI_MEMBER_TRAITS(const)
ENGINE_DI_MEMBER_TRAITS(noexcept)
ENGINE_DI_MEMBER_TRAITS(const noexcept)
#undef ENGINE_DI_MEMBER_TRAITS

// The signal a member handler takes: S when given, else the type of its one parameter.
template <class S, class M>
struct HandlerSignal {
    using Type = S;
};
template <class M>
struct HandlerSignal<void, M> {
    static_assert(
        MemberTraits<M>::ARITY == 1,
        "a handler without parameter needs the signal named: Subscribe<MySignal>(this, &Foo::OnIt)");
    using Type = std::tuple_element_t<0, typename MemberTraits<M>::Args>;
};

}  // namespace di_detail

// Notifications between services. A signal is a small class, declared once, then fired as a new instance
// each time: `bus.Fire(TimerExpiredSignal{key});`. Listeners run synchronously, in subscription order,
// over the listeners present when the firing began: one subscribed during a firing is first called by
// the next one, one unsubscribed during a firing is not called any more. A listener that throws is logged
// with the signal's name and the others still run.
//
// Listeners are removed by their handle, or by identity: the same object and member function
//
//     bus.Subscribe(this, &TimersService::OnAppStateChanged);     // the signal is the member's parameter
//     bus.Unsubscribe(this, &TimersService::OnAppStateChanged);
//
// Subscribing the same handler twice registers it twice; one removal removes the latest registration.
// Unsubscribe throws DiError when there is nothing to remove, TryUnsubscribe returns false. Subscribing to,
// unsubscribing from or firing a signal that was never declared throws DiError, as does declaring one twice.
class SignalBus {
public:
    SignalBus() = default;
    SignalBus(const SignalBus&) = delete;
    SignalBus& operator=(const SignalBus&) = delete;

    template <class S>
    SignalDeclaration DeclareSignal() {
        static_assert(std::is_class_v<S>, "a signal is a class");
        return SignalDeclaration(Declare(di_detail::TagOf<S>()).requireSubscriber);
    }

    template <class S>
    bool IsDeclared() const {
        return _signals.find(di_detail::TagOf<S>()) != _signals.end();
    }

    // A handler taking `const S&` or nothing; removed by the returned handle.
    template <class S, class F>
    SignalSubscription Subscribe(F handler) {
        Listener listener;
        if constexpr (std::is_invocable_v<F&, const S&>) {
            listener.call = [handler = std::move(handler)](const void* s) mutable {
                handler(*static_cast<const S*>(s));
            };
        } else {
            static_assert(std::is_invocable_v<F&>, "a signal handler takes the signal (const S&) or nothing");
            listener.call = [handler = std::move(handler)](const void*) mutable { handler(); };
        }
        return Add(Find(di_detail::TagOf<S>(), "Subscribe"), std::move(listener));
    }

    // A member function of `object`, taking the signal or nothing; removed by identity or by the handle.
    template <class S = void, class O, di_detail::MemberFunction M>
    SignalSubscription Subscribe(O* object, M method) {
        using Signal = typename di_detail::HandlerSignal<S, M>::Type;
        using C = typename di_detail::MemberTraits<M>::Class;
        C* target = object;
        if (!target) {
            throw DiError("Subscribe: null object for a handler of " + di_detail::NameOf<Signal>());
        }
        Listener listener = Identity<M>(target, method);
        listener.call = [target, method](const void* s) {
            if constexpr (di_detail::MemberTraits<M>::ARITY == 0) {
                (target->*method)();
            } else {
                (target->*method)(*static_cast<const Signal*>(s));
            }
        };
        return Add(Find(di_detail::TagOf<Signal>(), "Subscribe"), std::move(listener));
    }

    template <class S = void, class O, di_detail::MemberFunction M>
    void Unsubscribe(O* object, M method) {
        RemoveMember<S>(object, method, true);
    }

    template <class S = void, class O, di_detail::MemberFunction M>
    bool TryUnsubscribe(O* object, M method) {
        return RemoveMember<S>(object, method, false);
    }

    void Unsubscribe(const SignalSubscription& subscription);
    bool TryUnsubscribe(const SignalSubscription& subscription);

    template <class S>
    void Fire(const S& signal) {
        FireRaw(Find(di_detail::TagOf<S>(), "Fire"), &signal);
    }

    // Live listeners of a declared signal.
    template <class S>
    std::size_t SubscriberCount() {
        return Find(di_detail::TagOf<S>(), "SubscriberCount").live;
    }

private:
    using MemberBytes = std::array<unsigned char, 2 * sizeof(void*)>;

    struct Listener {
        std::uint64_t id = 0;
        const void* object = nullptr;  // null: removable by handle only
        di_detail::TypeTag memberType = nullptr;
        MemberBytes member{};
        std::function<void(const void*)> call;
        bool removed = false;
    };

    struct Declaration {
        di_detail::TypeTag type = nullptr;
        bool requireSubscriber = false;
        std::vector<Listener> listeners;
        std::vector<Listener> pending;  // subscribed during a firing
        int firing = 0;
        bool dirty = false;
        std::size_t live = 0;
    };

    template <class M, class C>
    static Listener Identity(C* target, M method) {
        static_assert(sizeof(M) <= sizeof(MemberBytes), "member function pointer too large");
        Listener listener;
        listener.object = target;
        listener.memberType = di_detail::TagOf<M>();
        std::memcpy(listener.member.data(), &method, sizeof(M));
        return listener;
    }

    template <class S, class O, class M>
    bool RemoveMember(O* object, M method, bool strict) {
        using Signal = typename di_detail::HandlerSignal<S, M>::Type;
        using C = typename di_detail::MemberTraits<M>::Class;
        C* target = object;
        const Listener key = Identity<M>(target, method);
        return Remove(Find(di_detail::TagOf<Signal>(), strict ? "Unsubscribe" : "TryUnsubscribe"), key,
                      strict);
    }

    Declaration& Declare(di_detail::TypeTag type);
    Declaration& Find(di_detail::TypeTag type, const char* action);
    SignalSubscription Add(Declaration& declaration, Listener listener);
    bool Remove(Declaration& declaration, const Listener& identity, bool strict);
    bool RemoveById(const SignalSubscription& subscription, bool strict);
    void FireRaw(Declaration& declaration, const void* signal);
    static void Settle(Declaration& declaration);

    std::unordered_map<di_detail::TypeTag, Declaration> _signals;
    std::uint64_t _nextId = 1;
};

}  // namespace engine
