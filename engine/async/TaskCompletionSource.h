#pragma once

#include <exception>
#include <stdexcept>
#include <utility>

#include "engine/async/Task.h"
#include "engine/core/OperationCanceled.h"

namespace engine {

// A task ended by hand. The first TrySet... wins and returns true; it resumes every awaiter of the task
// inside the call, in the order they started awaiting, before it returns. Set... throws std::logic_error
// when the task already ended. Copies share the task. A source dropped without completing leaves its
// awaiters waiting for ever.
template <class T = void>
class TaskCompletionSource {
public:
    TaskCompletionSource() : _state(async_detail::NewHeapState<T>()) {}

    Task<T> GetTask() const {
        return Task<T>(async_detail::StateRef<async_detail::TaskState<T>>::Share(_state.get()));
    }

    template <class U = T>
    requires(!std::is_void_v<U>) bool TrySetResult(U value) {
        if (_state->IsDone())
            return false;
        auto keep = _state;  // an awaiter may drop this source
        keep->SetValue(std::move(value));
        keep->Finish();
        return true;
    }
    bool TrySetResult() requires std::is_void_v<T> {
        if (_state->IsDone())
            return false;
        auto keep = _state;
        keep->SetValue();
        keep->Finish();
        return true;
    }
    bool TrySetException(std::exception_ptr error) {
        if (_state->IsDone())
            return false;
        auto keep = _state;
        keep->Fail(std::move(error));
        keep->Finish();
        return true;
    }
    bool TrySetCanceled() { return TrySetException(std::make_exception_ptr(OperationCanceled())); }

    template <class U = T>
    requires(!std::is_void_v<U>) void SetResult(U value) {
        if (!TrySetResult(std::move(value)))
            throw std::logic_error("TaskCompletionSource already completed");
    }
    void SetResult() requires std::is_void_v<T> {
        if (!TrySetResult())
            throw std::logic_error("TaskCompletionSource already completed");
    }
    void SetException(std::exception_ptr error) {
        if (!TrySetException(std::move(error)))
            throw std::logic_error("TaskCompletionSource already completed");
    }

    bool IsCompleted() const { return _state->IsDone(); }

private:
    async_detail::StateRef<async_detail::HeapState<T>> _state;
};

}  // namespace engine
