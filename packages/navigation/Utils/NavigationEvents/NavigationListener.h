#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "packages/navigation/Utils/NavigationEvents/NavigationEvent.h"

namespace game::Navigation::Utils::Events {

// An active-screen listener with an identity, so that an equal listener can remove it:
// - made from an object and a member function, it equals every listener made from the same pair
//   (a component removes its listener with a freshly made one); on an engine object it is skipped
//   once the object is destroyed;
// - made from a function object, it equals only its own copies.
template <class T>
class NavigationListener {
public:
    using Event = NavigationEvent<T>;

    NavigationListener() = default;

    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, NavigationListener> && std::is_invocable_v<F&, const Event&>)
        NavigationListener(F function)
        : _call(std::move(function)), _id(NextId()) {}

    template <class C, class M>
    requires std::is_member_function_pointer_v<M> NavigationListener(C* target, M method)
        : _call(Bind(target, method)), _target(target), _type(&TypeTag<std::remove_cv_t<C>, M>::tag) {
        static_assert(sizeof(M) <= sizeof(_method), "unsupported member function pointer");
        std::memcpy(_method, &method, sizeof(M));
    }

    void operator()(const Event& event) const {
        if (_call) {
            _call(event);
        }
    }
    explicit operator bool() const noexcept { return static_cast<bool>(_call); }

    friend bool operator==(const NavigationListener& a, const NavigationListener& b) noexcept {
        return a._id == b._id && a._target == b._target && a._type == b._type &&
               std::memcmp(a._method, b._method, sizeof(a._method)) == 0;
    }

private:
    template <class C, class M>
    struct TypeTag {
        static constexpr char tag = 0;
    };

    template <class C, class M>
    static std::function<void(const Event&)> Bind(C* target, M method) {
        if constexpr (std::is_base_of_v<engine::Object, std::remove_cv_t<C>>) {
            return [ref = engine::Ref<C>(target), method](const Event& event) {
                if (C* alive = ref.Get()) {
                    (alive->*method)(event);
                }
            };
        } else {
            return [target, method](const Event& event) { (target->*method)(event); };
        }
    }

    static std::uint64_t NextId() {
        static std::uint64_t next = 0;
        return ++next;
    }

    std::function<void(const Event&)> _call;
    std::uint64_t _id = 0;
    const void* _target = nullptr;
    const void* _type = nullptr;
    unsigned char _method[2 * sizeof(void*)] = {};
};

}  // namespace game::Navigation::Utils::Events
