#pragma once

#include <memory>

#include "engine/rx/IObservable.h"
#include "engine/rx/ObserverList.h"

namespace engine {

// A stream fed by hand: OnNext delivers to the current observers in subscription order; OnCompleted ends
// the stream (later values are dropped, later observers are completed at once).
template <class T>
class Subject : public IObservable<T> {
public:
    Subject()
        : _observers(std::make_shared<rx_detail::ObserverList<T>>()),
          _stream(
              Observable<T>::Create([list = _observers](Observer<T> o) { return list->Add(std::move(o)); })) {
    }
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    void OnNext(const T& value) { _observers->Publish(value); }
    void OnCompleted() { _observers->Complete(); }
    bool HasObservers() const { return _observers->HasObservers(); }

    Observable<T> AsObservable() const override { return _stream; }

private:
    std::shared_ptr<rx_detail::ObserverList<T>> _observers;
    Observable<T> _stream;
};

}  // namespace engine
