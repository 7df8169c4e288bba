#pragma once

#include <memory>
#include <utility>

#include "engine/rx/ObservableOperators.h"
#include "engine/rx/ReactiveProperty.h"

namespace game::GameLocations {

// A reactive value made empty: it reads its initial value but publishes nothing, not even to a new
// observer, until it is first assigned. The first assignment is told even when it equals the initial
// value; after it, every change is told and a new observer gets the current value at once.
template <class T>
class UnsetReactiveProperty final : public engine::IReadOnlyReactiveProperty<T> {
public:
    explicit UnsetReactiveProperty(T initial)
        : _property(std::move(initial)),
          _assigned(std::make_shared<bool>(false)),
          _stream(_property.AsObservable().Where([assigned = _assigned](const T&) { return *assigned; })) {}
    UnsetReactiveProperty(const UnsetReactiveProperty&) = delete;
    UnsetReactiveProperty& operator=(const UnsetReactiveProperty&) = delete;

    const T& Value() const override { return _property.Value(); }
    bool IsAssigned() const noexcept { return *_assigned; }

    void SetValue(T value) {
        if (!*_assigned) {
            *_assigned = true;
            _property.SetValueAndForceNotify(std::move(value));
            return;
        }
        _property.SetValue(std::move(value));
    }

    const engine::IReadOnlyReactiveProperty<T>& AsReadOnly() const { return *this; }
    engine::Observable<T> AsObservable() const override { return _stream; }

private:
    engine::ReactiveProperty<T> _property;
    std::shared_ptr<bool> _assigned;
    engine::Observable<T> _stream;
};

}  // namespace game::GameLocations
