#pragma once

#include "engine/rx/IObservable.h"

namespace engine {

// What a reactive property shows to those who may only read and observe it. Subscribing delivers the
// current value at once, then every change.
template <class T>
class IReadOnlyReactiveProperty : public IObservable<T> {
public:
    virtual const T& Value() const = 0;
};

}  // namespace engine
