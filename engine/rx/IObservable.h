#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/di/IDisposable.h"
#include "engine/rx/Observer.h"

namespace engine {

class CancellationToken;

template <class T>
class Observable;

// A stream of values of T. Subscribing returns a handle: disposing it ends the subscription; dropping it
// does not (the subscription then lives as long as the source or until the stream completes).
// Observers run on the frame loop's thread; one that throws is logged and the others still get the value.
//
// Operators return an `Observable` that keeps its source's observers alive, so a chain stays valid when
// the object that made it is gone:
//     _disposables.Add(_input.Where([](const InputData& d) { return d.Trigger; })
//                          .Select([](const InputData& d) { return d.Position; })
//                          .Subscribe([this](const Vector3& p) { OnDrag(p); }));
template <class T>
class IObservable {
public:
    virtual ~IObservable() = default;

    // This stream as a value that can be copied, stored and chained.
    virtual Observable<T> AsObservable() const = 0;

    std::shared_ptr<IDisposable> SubscribeObserver(Observer<T> observer) const;

    // `onNext` takes `const T&`, or nothing; `onCompleted` takes nothing.
    template <class F>
    std::shared_ptr<IDisposable> Subscribe(F&& onNext) const {
        return SubscribeObserver(Observer<T>{MakeOnNext(std::forward<F>(onNext)), {}});
    }
    template <class F, class C>
    std::shared_ptr<IDisposable> Subscribe(F&& onNext, C&& onCompleted) const {
        return SubscribeObserver(Observer<T>{MakeOnNext(std::forward<F>(onNext)),
                                             std::function<void()>(std::forward<C>(onCompleted))});
    }

    // Values for which pred(value) holds.
    template <class P>
    Observable<T> Where(P pred) const;
    // f(value) for each value.
    template <class F, class U = std::decay_t<std::invoke_result_t<F&, const T&>>>
    Observable<U> Select(F f) const;
    // All values but the first n.
    Observable<T> Skip(int n) const;
    // The first n values, then the end of the stream (and of the subscription to the source).
    Observable<T> Take(int n) const;
    // Values that differ (operator==) from the one delivered before them.
    Observable<T> DistinctUntilChanged() const;
    // Every n-th rx update pass (n >= 1), the latest value received since the previous sample, if any.
    Observable<T> SampleFrames(int n) const;
    // The values until `token` is cancelled; then the stream ends (use an object's destroy token).
    Observable<T> TakeUntil(const CancellationToken& token) const;

private:
    template <class F>
    static std::function<void(const T&)> MakeOnNext(F&& f) {
        if constexpr (std::is_invocable_v<F&, const T&>) {
            return std::function<void(const T&)>(std::forward<F>(f));
        } else {
            static_assert(std::is_invocable_v<F&>, "an observer takes the value (const T&) or nothing");
            return [g = std::forward<F>(f)](const T&) mutable { g(); };
        }
    }
};

}  // namespace engine

#include "engine/rx/Observable.h"
