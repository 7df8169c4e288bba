#pragma once

#include <concepts>

#include "engine/rx/Subject.h"
#include "engine/rx/Unit.h"

namespace engine {

// A command others subscribe to; Execute delivers its argument to every subscriber, in subscription
// order. `ReactiveCommand<>` carries no payload: `Execute()`, and subscribers may take no argument.
template <class T = Unit>
class ReactiveCommand final : public IObservable<T> {
public:
    void Execute(const T& value) { _subject.OnNext(value); }
    void Execute() requires std::same_as<T, Unit> { _subject.OnNext(Unit{}); }
    bool HasObservers() const { return _subject.HasObservers(); }

    Observable<T> AsObservable() const override { return _subject.AsObservable(); }

private:
    Subject<T> _subject;
};

}  // namespace engine
