#pragma once

#include <atomic>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace game::Utils::ReactiveProperty {

// A change listener taking (newValue, oldValue). Equality is the delegate's identity: a listener made
// from a function is equal to its copies only; one made from an object and a member function is equal
// to every other made from the same pair. A member listener on an engine object does nothing once the
// object is destroyed.
template <class T>
class ValueChangeListener {
public:
    using Function = std::function<void(const T&, const T&)>;

    ValueChangeListener() = default;

    template <class F>
    requires(!std::same_as<std::decay_t<F>, ValueChangeListener> &&
             std::is_invocable_v<F&, const T&, const T&>) ValueChangeListener(F&& function)
        : _function(std::forward<F>(function)) {
        _key.id = NextId();
    }

    template <class C, class M>
    requires std::is_member_function_pointer_v<M> ValueChangeListener(C* object, M method)
        : _function(Bind(object, method)) {
        static_assert(sizeof(M) <= sizeof(Key::bytes), "unsupported member function pointer");
        _key.object = static_cast<const void*>(object);
        _key.type = &TypeTag<std::remove_cv_t<C>, M>::tag;
        std::memcpy(_key.bytes, &method, sizeof(M));
    }

    void operator()(const T& newValue, const T& oldValue) const { _function(newValue, oldValue); }
    explicit operator bool() const noexcept { return static_cast<bool>(_function); }

    friend bool operator==(const ValueChangeListener& a, const ValueChangeListener& b) noexcept {
        return a._key == b._key;
    }

private:
    struct Key {
        std::uint64_t id = 0;
        const void* object = nullptr;
        const void* type = nullptr;
        unsigned char bytes[2 * sizeof(void*)] = {};
        friend bool operator==(const Key& a, const Key& b) noexcept {
            return a.id == b.id && a.object == b.object && a.type == b.type &&
                   std::memcmp(a.bytes, b.bytes, sizeof(a.bytes)) == 0;
        }
    };
    template <class C, class M>
    struct TypeTag {
        static constexpr char tag = 0;
    };

    template <class C, class M>
    static Function Bind(C* object, M method) {
        if constexpr (std::is_base_of_v<engine::Object, std::remove_cv_t<C>>) {
            return [ref = engine::Ref<C>(object), method](const T& n, const T& o) {
                if (C* p = ref.Get()) {
                    (p->*method)(n, o);
                }
            };
        } else {
            return [object, method](const T& n, const T& o) { (object->*method)(n, o); };
        }
    }
    static std::uint64_t NextId() {
        static std::atomic<std::uint64_t> next{0};
        return ++next;
    }

    Function _function;
    Key _key;
};

}  // namespace game::Utils::ReactiveProperty
