#pragma once

#include <cstddef>
#include <functional>
#include <type_traits>

#include "engine/core/MissingReferenceError.h"
#include "engine/core/Object.h"

namespace engine {

// A weak handle to an engine object (or to an interface such an object implements).
// Reads null once the object has been destroyed (at the end of the frame of Destroy()).
// Safe to keep, copy and test at any time. Dereferencing a null Ref with -> or * throws
// MissingReferenceError; Get() returns nullptr. Main thread only.
// A Ref to something that is not an engine Object just holds the pointer.
template <class T>
class Ref {
public:
    Ref() noexcept = default;
    Ref(std::nullptr_t) noexcept {}
    Ref(T* ptr) noexcept { Reset(ptr); }
    Ref(T& ref) noexcept { Reset(&ref); }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
    noexcept { Reset(other.Get()); }
    Ref(const Ref& other) noexcept : _life(other._life), _ptr(other._ptr) { detail::Retain(_life); }
    Ref(Ref&& other) noexcept : _life(other._life), _ptr(other._ptr) {
        other._life = nullptr;
        other._ptr = nullptr;
    }
    Ref& operator=(const Ref& other) noexcept {
        if (this != &other) {
            detail::Retain(other._life);
            detail::Release(_life);
            _life = other._life;
            _ptr = other._ptr;
        }
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        if (this != &other) {
            detail::Release(_life);
            _life = other._life;
            _ptr = other._ptr;
            other._life = nullptr;
            other._ptr = nullptr;
        }
        return *this;
    }
    ~Ref() { detail::Release(_life); }

    // The object, or nullptr when empty or destroyed.
    T* Get() const noexcept { return (_life && _life->object) ? _ptr : nullptr; }
    // True when the Ref points at an object that still exists.
    bool IsAlive() const noexcept { return Get() != nullptr; }
    explicit operator bool() const noexcept { return Get() != nullptr; }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    void Reset(T* ptr = nullptr) noexcept {
        detail::ObjectLife* life = nullptr;
        if (ptr) {
            const Object* object = AsObject(ptr);
            life = object ? detail::LifeOf(object) : detail::ImmortalLife();
            detail::Retain(life);
        }
        detail::Release(_life);
        _life = life;
        _ptr = ptr;
    }
    // The engine object behind the Ref, or nullptr.
    Object* GetObject() const noexcept {
        T* p = Get();
        return p ? const_cast<Object*>(AsObject(p)) : nullptr;
    }

    // Identity: equal when both were made from the same object (stays so after its destruction).
    friend bool operator==(const Ref& a, const Ref& b) noexcept {
        return a._life == b._life && a._ptr == b._ptr;
    }
    // Compares what Get() returns: a destroyed Ref equals nullptr.
    friend bool operator==(const Ref& a, std::nullptr_t) noexcept { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) noexcept { return a.Get() == b; }

    // Hash matching operator== (identity); stable across the object's destruction.
    std::size_t Hash() const noexcept {
        return std::hash<const void*>()(_ptr) ^ std::hash<const void*>()(_life);
    }

private:
    template <class U>
    friend class Ref;

    static const Object* AsObject(const T* p) noexcept {
        if constexpr (std::is_base_of_v<Object, T>) {
            return static_cast<const Object*>(p);
        } else if constexpr (std::is_polymorphic_v<T>) {
            return dynamic_cast<const Object*>(p);
        } else {
            return nullptr;
        }
    }
    T* Checked() const {
        T* p = Get();
        if (!p)
            throw MissingReferenceError("The object of this Ref has been destroyed or was never set.");
        return p;
    }

    detail::ObjectLife* _life = nullptr;
    T* _ptr = nullptr;
};

// Ref<To> to the same object when it is a To (dynamic_cast), else an empty Ref.
template <class To, class From>
Ref<To> RefCast(const Ref<From>& from) {
    return Ref<To>(dynamic_cast<To*>(from.Get()));
}

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    std::size_t operator()(const engine::Ref<T>& r) const noexcept { return r.Hash(); }
};
