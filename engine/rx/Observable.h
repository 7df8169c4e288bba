#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/di/IDisposable.h"
#include "engine/rx/IObservable.h"
#include "engine/rx/Observer.h"

namespace engine {

// A stream as a copyable value: a shared subscribe function. `Create` makes custom streams; the
// operators of IObservable make the rest.
template <class T>
class Observable final : public IObservable<T> {
public:
    using SubscribeFunction = std::function<std::shared_ptr<IDisposable>(Observer<T>)>;

    // `subscribe` registers the observer with the source and returns the handle that ends it.
    static Observable Create(SubscribeFunction subscribe) {
        return Observable(std::make_shared<const SubscribeFunction>(std::move(subscribe)));
    }

    Observable<T> AsObservable() const override { return *this; }

    std::shared_ptr<IDisposable> Attach(Observer<T> observer) const {
        return (*_subscribe)(std::move(observer));
    }

private:
    explicit Observable(std::shared_ptr<const SubscribeFunction> subscribe)
        : _subscribe(std::move(subscribe)) {}

    std::shared_ptr<const SubscribeFunction> _subscribe;
};

template <class T>
std::shared_ptr<IDisposable> IObservable<T>::SubscribeObserver(Observer<T> observer) const {
    return AsObservable().Attach(std::move(observer));
}

}  // namespace engine

#include "engine/rx/ObservableOperators.h"
