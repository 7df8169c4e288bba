#pragma once

#include <cmath>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/Utils/ReactiveProperty/ISettableReactiveProperty.h"

namespace game::Utils::ReactiveProperty {

// The game's observable value. Set always stores the value and calls the listeners with (new, old) when
// the value differs by T's equality (floating point: exact, NaN equal to NaN, +0 equal to -0).
// Listeners run in the order they were added, over the list as it was when Set started; one that
// throws stops the others and the exception reaches the caller of Set. Distinct from the reactive
// streams of engine/rx. Main thread only.
template <class T>
class ReactiveProperty : public ISettableReactiveProperty<T> {
public:
    ReactiveProperty() : _value() {}
    explicit ReactiveProperty(T initialValue) : _value(std::move(initialValue)) {}

    void Set(T newValue) override {
        T oldValue = std::move(_value);
        _value = std::move(newValue);
        if (!_listeners) {
            return;
        }
        if (Same(oldValue, _value)) {
            return;
        }
        const std::shared_ptr<const std::vector<ValueChangeListener<T>>> snapshot = _listeners;
        const T current = _value;
        for (const ValueChangeListener<T>& listener : *snapshot) {
            listener(current, oldValue);
        }
    }

    const T& Value() const override { return _value; }

    // The same listener added twice runs twice.
    void AddOnChangeListener(const ValueChangeListener<T>& listener) override {
        if (!listener) {
            return;
        }
        auto next = _listeners ? std::make_shared<std::vector<ValueChangeListener<T>>>(*_listeners)
                               : std::make_shared<std::vector<ValueChangeListener<T>>>();
        next->push_back(listener);
        _listeners = std::move(next);
    }

    // Removes the most recently added equal listener; nothing when there is none.
    void RemoveOnChangeListener(const ValueChangeListener<T>& listener) override {
        if (!_listeners) {
            return;
        }
        for (std::size_t i = _listeners->size(); i-- > 0;) {
            if ((*_listeners)[i] == listener) {
                if (_listeners->size() == 1) {
                    _listeners.reset();
                    return;
                }
                auto next = std::make_shared<std::vector<ValueChangeListener<T>>>(*_listeners);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                _listeners = std::move(next);
                return;
            }
        }
    }

private:
    static bool Same(const T& a, const T& b) {
        if constexpr (std::is_floating_point_v<T>) {
            return a == b || (std::isnan(a) && std::isnan(b));
        } else {
            return a == b;
        }
    }

    T _value;
    // Copied on change, so that a running notification keeps the list it started with.
    std::shared_ptr<const std::vector<ValueChangeListener<T>>> _listeners;
};

}  // namespace game::Utils::ReactiveProperty
