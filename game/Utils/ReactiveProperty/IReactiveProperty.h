#pragma once

#include "game/Utils/ReactiveProperty/ValueChangeListener.h"

namespace game::Utils::ReactiveProperty {

// The read side of an observable value whose listeners receive (new value, old value).
template <class T>
class IReactiveProperty {
public:
    virtual ~IReactiveProperty() = default;
    virtual const T& Value() const = 0;
    virtual void AddOnChangeListener(const ValueChangeListener<T>& listener) = 0;
    virtual void RemoveOnChangeListener(const ValueChangeListener<T>& listener) = 0;
};

}  // namespace game::Utils::ReactiveProperty
