#pragma once

#include <coroutine>
#include <exception>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/async/TaskState.h"
#include "engine/async/WaitStatus.h"
#include "engine/core/OperationCanceled.h"

namespace engine {

template <class T = void>
class Task;

namespace async_detail {

template <class T>
class TaskPromise;

template <class T>
class TaskPromiseBase : public TaskState<T> {
public:
    TaskPromiseBase() noexcept { g_liveRoutines.fetch_add(1, std::memory_order_relaxed); }
    ~TaskPromiseBase() override { g_liveRoutines.fetch_sub(1, std::memory_order_relaxed); }
    TaskPromiseBase(const TaskPromiseBase&) = delete;
    TaskPromiseBase& operator=(const TaskPromiseBase&) = delete;

    std::suspend_never initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<TaskPromise<T>> h) noexcept {
            TaskPromise<T>& promise = h.promise();
            std::vector<std::coroutine_handle<>> more;
            std::coroutine_handle<> first = promise.TakeContinuations(more);
            promise.Release();  // the coroutine's own reference; may destroy the frame (waiters hold theirs)
            if (more.empty())
                return first ? first : std::noop_coroutine();
            TaskStateBase::ResumeAll(first, more);
            return std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }

    void unhandled_exception() noexcept { this->SetError(std::current_exception()); }

protected:
    void Destroy() noexcept override {
        std::coroutine_handle<TaskPromise<T>>::from_promise(static_cast<TaskPromise<T>&>(*this)).destroy();
    }
};

template <class T>
class TaskPromise final : public TaskPromiseBase<T> {
public:
    Task<T> get_return_object() noexcept;
    template <class U>
    void return_value(U&& value) {
        this->SetValue(std::forward<U>(value));
    }
};

template <>
class TaskPromise<void> final : public TaskPromiseBase<void> {
public:
    Task<void> get_return_object() noexcept;
    void return_void() noexcept { this->SetValue(); }
};

template <class T>
class TaskAwaiterBase {
public:
    explicit TaskAwaiterBase(TaskState<T>* state) : _state(state) {
        if (!_state)
            throw std::logic_error("awaiting an empty Task");
    }
    bool await_ready() const noexcept { return _state->IsDone(); }
    void await_suspend(std::coroutine_handle<> h) {
        _keep = StateRef<TaskState<T>>::Share(_state);  // the task's owner may drop it meanwhile
        _state->AddContinuation(h);
    }

protected:
    TaskState<T>* _state;
    StateRef<TaskState<T>> _keep;
};

template <class T>
class TaskAwaiter : public TaskAwaiterBase<T> {
public:
    using TaskAwaiterBase<T>::TaskAwaiterBase;
    T await_resume() { return this->_state->TakeValue(); }
};

// The quiet await: cancellation gives WaitStatus::Canceled (void) or an empty optional; other errors throw.
template <class T>
class QuietTaskAwaiter : public TaskAwaiterBase<T> {
public:
    using TaskAwaiterBase<T>::TaskAwaiterBase;
    auto await_resume() {
        if constexpr (std::is_void_v<T>) {
            if (this->_state->GetStatus() == TaskStateBase::Status::Canceled) {
                this->_state->Error();
                return WaitStatus::Canceled;
            }
            this->_state->TakeValue();
            return WaitStatus::Completed;
        } else {
            if (this->_state->GetStatus() == TaskStateBase::Status::Canceled) {
                this->_state->Error();
                return std::optional<T>();
            }
            return std::optional<T>(this->_state->TakeValue());
        }
    }
};

template <class T>
class QuietTask {
public:
    explicit QuietTask(StateRef<TaskState<T>> state) : _state(std::move(state)) {}
    QuietTaskAwaiter<T> operator co_await() const { return QuietTaskAwaiter<T>(_state.get()); }

private:
    StateRef<TaskState<T>> _state;
};

}  // namespace async_detail

// The Task routines whose frames exist now: started and not freed yet (a routine that has ended is freed
// once no task refers to it any more). Compared before and after a run, it finds routines left waiting
// for ever, whose frames would leak.
inline std::size_t LiveTaskRoutines() noexcept {
    return async_detail::g_liveRoutines.load(std::memory_order_relaxed);
}

// An asynchronous routine on the frame loop (a coroutine returning Task<T>), or the task of a
// TaskCompletionSource.
//
// - It starts at once and runs synchronously up to its first wait that is not already complete.
// - Whoever awaits it is resumed inside the call that ends it (its last step, or the completion source's
//   TrySet...), in the order they started awaiting. A task may be awaited many times; each await of a
//   Task<T> gets a copy of the result (move-only results can be taken once).
// - An exception ends the task and is rethrown to each awaiter; engine::OperationCanceled ends it as
//   cancelled (not an error).
// - g++ 12 miscompiles a co_await written directly in the condition of if, while, for, do or switch (the
//   routine crashes when resumed). Bind the result first: `const bool ok = co_await t; if (ok) ...`, or
//   `if (bool ok = co_await t)`.
// - A lambda coroutine keeps its captures in the lambda object, not in the task: keep the lambda alive
//   while the task runs, or pass what it needs as parameters (they are copied into the routine).
// - Copies share the task. Dropping every copy does not stop it. A task that failed and that nobody
//   awaited or read is logged as unobserved when its last copy goes; Forget() logs its error at once
//   instead, as an unhandled error of an asynchronous routine. Cancellation is never logged.
template <class T>
class [[nodiscard]] Task {
public:
    using promise_type = async_detail::TaskPromise<T>;
    using State = async_detail::TaskState<T>;

    Task() = default;

    bool IsValid() const noexcept { return static_cast<bool>(_state); }
    bool IsCompleted() const noexcept { return _state && _state->IsDone(); }
    bool IsCompletedSuccessfully() const noexcept { return Is(State::Status::Succeeded); }
    bool IsFaulted() const noexcept { return Is(State::Status::Faulted); }
    bool IsCanceled() const noexcept { return Is(State::Status::Canceled); }

    // The result of a completed task; rethrows its error. Throws std::logic_error while it runs.
    T Result() const {
        if (!IsCompleted())
            throw std::logic_error("Task::Result read before the task completed");
        return _state->TakeValue();
    }

    // The error that ended the task (null if none); reading it marks it observed.
    std::exception_ptr Exception() const { return _state ? _state->Error() : nullptr; }

    // Fire and forget: the task runs on; an error that ends it is logged (cancellation is not).
    void Forget() const noexcept {
        if (_state)
            _state->Forget();
    }

    // Awaits without throwing on cancellation: `co_await task.NoThrow()` gives WaitStatus for Task<void>,
    // std::optional<T> (empty when cancelled) otherwise. Other errors are rethrown.
    async_detail::QuietTask<T> NoThrow() const { return async_detail::QuietTask<T>(_state); }

    async_detail::TaskAwaiter<T> operator co_await() const {
        return async_detail::TaskAwaiter<T>(_state.get());
    }

    static Task FromException(std::exception_ptr error);
    static Task FromCanceled();
    template <class U = T>
    requires(!std::is_void_v<U>) static Task FromResult(U value);
    static Task Completed() requires std::is_void_v<T>;

    // For TaskCompletionSource and combinators.
    explicit Task(async_detail::StateRef<State> state) noexcept : _state(std::move(state)) {}
    const async_detail::StateRef<State>& GetState() const noexcept { return _state; }

private:
    bool Is(typename State::Status s) const noexcept { return _state && _state->GetStatus() == s; }

    async_detail::StateRef<State> _state;
};

namespace async_detail {

template <class T>
Task<T> TaskPromise<T>::get_return_object() noexcept {
    return Task<T>(StateRef<TaskState<T>>::Share(this));  // refs: the coroutine's own + the task's
}

inline Task<void> TaskPromise<void>::get_return_object() noexcept {
    return Task<void>(StateRef<TaskState<void>>::Share(this));
}

// A state made complete, owned by its tasks only.
template <class T>
class HeapState final : public TaskState<T> {
public:
    using TaskState<T>::SetValue;
    void Fail(std::exception_ptr e) noexcept { this->SetError(std::move(e)); }
    // Ends the task and resumes its waiters (in await order) inside this call.
    void Finish() {
        std::vector<std::coroutine_handle<>> more;
        std::coroutine_handle<> first = this->TakeContinuations(more);
        TaskStateBase::ResumeAll(first, more);
    }

protected:
    void Destroy() noexcept override { delete this; }
};

template <class T>
StateRef<HeapState<T>> NewHeapState() {
    return StateRef<HeapState<T>>::Adopt(new HeapState<T>());
}

}  // namespace async_detail

template <class T>
Task<T> Task<T>::FromException(std::exception_ptr error) {
    auto s = async_detail::NewHeapState<T>();
    s->Fail(std::move(error));
    return Task<T>(async_detail::StateRef<State>::Share(s.get()));
}

template <class T>
Task<T> Task<T>::FromCanceled() {
    return FromException(std::make_exception_ptr(OperationCanceled()));
}

template <class T>
template <class U>
requires(!std::is_void_v<U>) Task<T> Task<T>::FromResult(U value) {
    auto s = async_detail::NewHeapState<T>();
    s->SetValue(std::move(value));
    return Task<T>(async_detail::StateRef<State>::Share(s.get()));
}

template <class T>
Task<T> Task<T>::Completed() requires std::is_void_v<T> {
    auto s = async_detail::NewHeapState<void>();
    s->SetValue();
    return Task<T>(async_detail::StateRef<State>::Share(s.get()));
}

}  // namespace engine
