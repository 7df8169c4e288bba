/*
 * Builds each operator as a new observable whose subscribe function attaches a wrapped observer to
 * the source. Nothing is attached until someone subscribes, and counters or remembered values are
 * created per subscription, so subscribers don't disturb one another. Filtering and mapping
 * operators return the source's handle directly. Those that can end the stream themselves keep
 * shared state tying together the source's handle, the observer and the returned handle, and they
 * have to cope with a source that delivers while it is still being attached.
 */
#pragma once

// Bodies of the operators declared by IObservable (included by Observable.h).

#include <memory>
#include <optional>
#include <utility>

#include "engine/core/CancellationToken.h"
#include "engine/rx/Disposable.h"
#include "engine/rx/FrameStreams.h"
#include "engine/rx/Observable.h"

namespace engine {

namespace rx_detail {

// The link of one subscription to its source, for operators that end the stream themselves. The source
// may deliver (and the operator finish) before Attach returns, so the handle is disposed when it arrives.
struct UpstreamLink {
    std::shared_ptr<IDisposable> upstream;
    bool done = false;

    void SetUpstream(std::shared_ptr<IDisposable> handle) {
        // If the stream finished during Attach, DisposeUpstream found no handle then, so it is
        // disposed here.
        upstream = std::move(handle);
        if (done)
            DisposeUpstream();
    }
    void DisposeUpstream() {
        // Moving the handle out first means a nested call finds nothing to dispose. It also breaks
        // the cycle in which the link holds the source's handle while the source's observer holds
        // the link.
        if (auto up = std::move(upstream))
            up->Dispose();
    }
    void Finish() {
        // Set before disposing, so that values arriving meanwhile are already ignored and a handle
        // that comes later is disposed.
        done = true;
        DisposeUpstream();
    }
};

inline void CompleteObserver(const std::function<void()>& onCompleted) {
    // The callback is empty when the subscriber passed only onNext, and calling an empty
    // std::function throws.
    if (onCompleted)
        onCompleted();
}

}  // namespace rx_detail

template <class T>
template <class P>
Observable<T> IObservable<T>::Where(P pred) const {
    // Capturing src keeps the source observable usable after the object that made it is gone. Each
    // subscription copies pred, so state it holds by value starts afresh.
    return Observable<T>::Create([src = AsObservable(), pred = std::move(pred)](Observer<T> down) {
        return src.Attach(Observer<T>{[pred, onNext = std::move(down.OnNext)](const T& v) mutable {
                                          if (pred(v))
                                              onNext(v);
                                      },
                                      std::move(down.OnCompleted)});
    });
}

template <class T>
template <class F, class U>
Observable<U> IObservable<T>::Select(F f) const {
    // f runs once per value for each subscriber, so two subscribers to the same mapped stream
    // compute it twice.
    return Observable<U>::Create([src = AsObservable(), f = std::move(f)](Observer<U> down) {
        return src.Attach(
            Observer<T>{[f, onNext = std::move(down.OnNext)](const T& v) mutable { onNext(f(v)); },
                        std::move(down.OnCompleted)});
    });
}

template <class T>
Observable<T> IObservable<T>::Skip(int n) const {
    return Observable<T>::Create([src = AsObservable(), n](Observer<T> down) {
        // With n = 2, the values 7, 8, 9 deliver only 9. A count of zero or less skips nothing.
        return src.Attach(Observer<T>{[left = n, onNext = std::move(down.OnNext)](const T& v) mutable {
                                          if (left > 0) {
                                              --left;
                                              return;
                                          }
                                          onNext(v);
                                      },
                                      std::move(down.OnCompleted)});
    });
}

template <class T>
Observable<T> IObservable<T>::Take(int n) const {
    return Observable<T>::Create([src = AsObservable(), n](Observer<T> down) -> std::shared_ptr<IDisposable> {
        // Nothing to take: the stream completes during Subscribe without attaching to the source.
        if (n <= 0) {
            rx_detail::CompleteObserver(down.OnCompleted);
            return Disposable::Empty();
        }
        auto link = std::make_shared<rx_detail::UpstreamLink>();
        // Shared because the value callback and the completion callback below may each need to
        // call it.
        auto onCompleted = std::make_shared<std::function<void()>>(std::move(down.OnCompleted));
        link->SetUpstream(src.Attach(
            Observer<T>{[link, onCompleted, left = n, onNext = std::move(down.OnNext)](const T& v) mutable {
                            if (link->done)
                                return;
                            // The source is released before the last value is delivered, so a
                            // value the observer triggers from inside onNext is dropped by the
                            // check above. With n = 2 and the values 5, 6, 7, the 6 brings left to
                            // 0, is passed on and followed by completion; 7 is ignored.
                            if (--left == 0)
                                link->Finish();
                            onNext(v);
                            if (left == 0)
                                rx_detail::CompleteObserver(*onCompleted);
                        },
                        [link, onCompleted] {
                            // The stream already ended by count or by disposal, so the source's
                            // own completion must not be reported.
                            if (link->done)
                                return;
                            link->Finish();
                            rx_detail::CompleteObserver(*onCompleted);
                        }}));
        // Disposing the handle ends the subscription without calling onCompleted.
        return Disposable::Create([link] { link->Finish(); });
    });
}

template <class T>
Observable<T> IObservable<T>::DistinctUntilChanged() const {
    return Observable<T>::Create([src = AsObservable()](Observer<T> down) {
        return src.Attach(
            Observer<T>{[last = std::optional<T>(), onNext = std::move(down.OnNext)](const T& v) mutable {
                            // last is empty at first, so the first value passes. The values 1, 1,
                            // 2, 1 deliver 1, 2, 1: only direct repeats are dropped.
                            if (last && *last == v)
                                return;
                            last = v;
                            onNext(v);
                        },
                        std::move(down.OnCompleted)});
    });
}

template <class T>
Observable<T> IObservable<T>::SampleFrames(int n) const {
    return Observable<T>::Create([src = AsObservable(), n](Observer<T> down) {
        struct State {
            std::optional<T> latest;
            int frames = 0;
            std::shared_ptr<IDisposable> ticks;
        };
        auto state = std::make_shared<State>();
        auto onNext = std::make_shared<std::function<void(const T&)>>(std::move(down.OnNext));
        const int every = n < 1 ? 1 : n;
        // The frame stream is looked up at subscription, so a current runner must exist then, or
        // this throws. It is stored before the source is attached, so a source that completes
        // during Attach finds it and can stop it.
        state->ticks = EveryUpdate().Subscribe([state, onNext, every] {
            if (++state->frames < every)
                return;
            // The count restarts even when there is nothing to deliver. With every = 3, passes 3,
            // 6 and 9 are the sampling points, whenever values arrive.
            state->frames = 0;
            if (!state->latest)
                return;
            // Taken out before delivery, so a value that arrives while the observer runs is kept
            // for the next sample.
            T value = std::move(*state->latest);
            state->latest.reset();
            (*onNext)(value);
        });
        auto upstream = src.Attach(Observer<T>{[state](const T& v) { state->latest = v; },
                                               [state, onCompleted = std::move(down.OnCompleted)] {
                                                   // Stopping the ticks also drops a value not yet
                                                   // sampled: completion doesn't flush it. Moving the
                                                   // handle out breaks the cycle between the state and
                                                   // the tick callback that holds it.
                                                   if (auto t = std::move(state->ticks))
                                                       t->Dispose();
                                                   rx_detail::CompleteObserver(onCompleted);
                                               }});
        return Disposable::Create([state, upstream] {
            upstream->Dispose();
            if (auto t = std::move(state->ticks))
                t->Dispose();
        });
    });
}

template <class T>
Observable<T> IObservable<T>::TakeUntil(const CancellationToken& token) const {
    return Observable<T>::Create(
        [src = AsObservable(), token](Observer<T> down) -> std::shared_ptr<IDisposable> {
            // Already cancelled: the stream completes during Subscribe and the source is never
            // attached.
            if (token.IsCancellationRequested()) {
                rx_detail::CompleteObserver(down.OnCompleted);
                return Disposable::Empty();
            }
            // A token that cannot be cancelled would never end the stream, so the observer goes to
            // the source unwrapped.
            if (!token.CanBeCanceled())
                return src.Attach(std::move(down));
            struct State : rx_detail::UpstreamLink {
                std::function<void()> onCompleted;
                CancellationRegistration registration;
                // Completion of the source, cancellation and disposal all lead here; the first one
                // wins and done turns the others away. complete is false only for disposal, which
                // ends silently.
                void End(bool complete) {
                    if (done)
                        return;
                    Finish();
                    // Removes the callback from the token, which would otherwise keep this state
                    // for as long as it holds the callback.
                    registration.Dispose();
                    if (complete)
                        rx_detail::CompleteObserver(onCompleted);
                }
            };
            auto state = std::make_shared<State>();
            state->onCompleted = std::move(down.OnCompleted);
            state->SetUpstream(
                src.Attach(Observer<T>{[state, onNext = std::move(down.OnNext)](const T& v) mutable {
                                           // Drops values the source still delivers after the end,
                                           // for instance when an observer cancels the token in
                                           // the middle of a pass.
                                           if (!state->done)
                                               onNext(v);
                                       },
                                       [state] { state->End(true); }}));
            // The source may have completed during Attach; registering after that would leave a
            // callback that End no longer removes.
            if (!state->done)
                state->registration = token.Register([state] { state->End(true); });
            return Disposable::Create([state] { state->End(false); });
        });
}

}  // namespace engine
