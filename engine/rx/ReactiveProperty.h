#pragma once

#include <concepts>
#include <memory>
#include <utility>

#include "engine/rx/IReadOnlyReactiveProperty.h"
#include "engine/rx/ObserverList.h"

namespace engine {

// A value that others observe. A new observer gets the current value at once, then each change; setting
// a value equal (operator==) to the current one notifies nobody, unless forced. A value set by an
// observer while another is being delivered supersedes it: observers not reached yet get only the newer
// one, so every observer ends up with the current value. Hand it out read-only:
//     const IReadOnlyReactiveProperty<bool>& IsClosed() const { return _isClosed.AsReadOnly(); }
template <class T>
class ReactiveProperty final : public IReadOnlyReactiveProperty<T> {
    static_assert(std::equality_comparable<T>,
                  "ReactiveProperty<T> skips equal values, so T needs operator==");

public:
    ReactiveProperty() : ReactiveProperty(T{}) {}
    explicit ReactiveProperty(T initial)
        : _state(std::make_shared<State>(std::move(initial))),
          _stream(Observable<T>::Create([state = _state](Observer<T> o) {
              return state->observers->Add(std::move(o), &state->value);
          })) {}
    ReactiveProperty(const ReactiveProperty&) = delete;
    ReactiveProperty& operator=(const ReactiveProperty&) = delete;

    const T& Value() const override { return _state->value; }

    void SetValue(T value) {
        if (_state->value == value)
            return;
        SetValueAndForceNotify(std::move(value));
    }

    // Stores and notifies even when the value equals the current one.
    void SetValueAndForceNotify(T value) {
        auto state = _state;  // an observer may destroy this property
        state->value = std::move(value);
        if (!state->observers->HasObservers())
            return;
        const T published = state->value;
        state->observers->Publish(published, true);
    }

    bool HasObservers() const { return _state->observers->HasObservers(); }

    // The one read-only view of this property (the same object on every call).
    const IReadOnlyReactiveProperty<T>& AsReadOnly() const { return *this; }

    Observable<T> AsObservable() const override { return _stream; }

private:
    struct State {
        explicit State(T v) : value(std::move(v)) {}
        T value;
        std::shared_ptr<rx_detail::ObserverList<T>> observers =
            std::make_shared<rx_detail::ObserverList<T>>();
    };

    std::shared_ptr<State> _state;
    Observable<T> _stream;
};

}  // namespace engine
