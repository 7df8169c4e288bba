#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

#include "engine/rx/IObservable.h"
#include "engine/rx/ObserverList.h"

namespace engine {

// A value that replays its latest assignment to each new observer. Created empty, it publishes nothing
// until the first SetValue; created with a value, it behaves as if that value had been set. Unlike
// ReactiveProperty every assignment is published, equal or not; as there, an assignment made by an
// observer during a delivery supersedes the value being delivered.
template <class T>
class ReplayValue final : public IObservable<T> {
public:
    ReplayValue() : ReplayValue(std::nullopt) {}
    explicit ReplayValue(T initial) : ReplayValue(std::optional<T>(std::move(initial))) {}
    ReplayValue(const ReplayValue&) = delete;
    ReplayValue& operator=(const ReplayValue&) = delete;

    bool HasValue() const { return _state->value.has_value(); }

    // The latest value; throws std::logic_error while empty.
    const T& Value() const {
        if (!_state->value)
            throw std::logic_error("ReplayValue has no value yet");
        return *_state->value;
    }

    void SetValue(T value) {
        auto state = _state;
        state->value = std::move(value);
        if (!state->observers->HasObservers())
            return;
        const T published = *state->value;
        state->observers->Publish(published, true);
    }

    Observable<T> AsObservable() const override { return _stream; }

private:
    struct State {
        std::optional<T> value;
        std::shared_ptr<rx_detail::ObserverList<T>> observers =
            std::make_shared<rx_detail::ObserverList<T>>();
    };

    explicit ReplayValue(std::optional<T> initial)
        : _state(std::make_shared<State>(State{std::move(initial)})),
          _stream(Observable<T>::Create([state = _state](Observer<T> o) {
              return state->observers->Add(std::move(o), state->value ? &*state->value : nullptr);
          })) {}

    std::shared_ptr<State> _state;
    Observable<T> _stream;
};

}  // namespace engine
