#pragma once

#include <atomic>
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine::async_detail {

// Logs a faulted task that was dropped without anyone reading its error.
void ReportUnobserved(const std::exception_ptr& error) noexcept;
// Logs the error that ended a forgotten task.
void ReportForgotten(const std::exception_ptr& error) noexcept;
// True for engine::OperationCanceled.
bool IsCancellation(const std::exception_ptr& error) noexcept;

// The frames of Task routines that exist (engine::LiveTaskRoutines).
inline std::atomic<std::size_t> g_liveRoutines{0};

// The outcome of a task and who waits for it. Reference counted by its tasks, its completion source or
// its running coroutine; single-threaded.
class TaskStateBase {
public:
    enum class Status : std::uint8_t { Running, Succeeded, Faulted, Canceled };

    TaskStateBase() = default;
    TaskStateBase(const TaskStateBase&) = delete;
    TaskStateBase& operator=(const TaskStateBase&) = delete;

    void AddRef() noexcept { ++_refs; }
    void Release() noexcept {
        if (--_refs == 0)
            Finalize();
    }

    Status GetStatus() const noexcept { return _status; }
    bool IsDone() const noexcept { return _status != Status::Running; }

    // Called once the task ends (in await order), from inside the call that ends it.
    void AddContinuation(std::coroutine_handle<> h) {
        if (!_first) {
            _first = h;
        } else {
            _more.push_back(h);
        }
    }

    const std::exception_ptr& Error() noexcept {
        _observed = true;
        return _error;
    }
    void RethrowIfFailed() {
        _observed = true;
        if (_error)
            std::rethrow_exception(_error);
    }

    // From now on an error that ends the task is logged; an error that already ended it is logged now.
    void Forget() noexcept {
        if (_forgotten)
            return;
        _forgotten = true;
        if (IsDone())
            ReportIfForgotten();
    }

protected:
    virtual ~TaskStateBase() = default;
    virtual void Destroy() noexcept = 0;

    void SetError(std::exception_ptr error) noexcept {
        _status = IsCancellation(error) ? Status::Canceled : Status::Faulted;
        _error = std::move(error);
    }
    void SetSucceeded() noexcept { _status = Status::Succeeded; }

    // Takes the waiters out (the first separately, for a direct transfer) and logs a forgotten error.
    std::coroutine_handle<> TakeContinuations(std::vector<std::coroutine_handle<>>& more) noexcept {
        ReportIfForgotten();
        more = std::move(_more);
        _more.clear();
        return std::exchange(_first, nullptr);
    }

    static void ResumeAll(std::coroutine_handle<> first, const std::vector<std::coroutine_handle<>>& more) {
        if (first)
            first.resume();
        for (auto h : more)
            h.resume();
    }

private:
    void ReportIfForgotten() noexcept {
        if (_forgotten && _status == Status::Faulted && !_observed) {
            _observed = true;
            ReportForgotten(_error);
        }
    }
    void Finalize() noexcept {
        if (_status == Status::Faulted && !_observed)
            ReportUnobserved(_error);
        Destroy();
    }

    int _refs = 1;
    Status _status = Status::Running;
    bool _observed = false;
    bool _forgotten = false;
    std::exception_ptr _error;
    std::coroutine_handle<> _first;
    std::vector<std::coroutine_handle<>> _more;
};

template <class T>
class TaskState : public TaskStateBase {
public:
    template <class U>
    void SetValue(U&& value) {
        _value.emplace(std::forward<U>(value));
        SetSucceeded();
    }
    // A copy for copyable results (a task may be awaited many times), else the value itself, once.
    T TakeValue() {
        RethrowIfFailed();
        if constexpr (std::is_copy_constructible_v<T>) {
            return *_value;
        } else {
            return std::move(*_value);
        }
    }

private:
    std::optional<T> _value;
};

template <>
class TaskState<void> : public TaskStateBase {
public:
    void SetValue() noexcept { SetSucceeded(); }
    void TakeValue() { RethrowIfFailed(); }
};

// Owning pointer to a state.
template <class S>
class StateRef {
public:
    StateRef() = default;
    // Adopts a reference already counted.
    static StateRef Adopt(S* s) noexcept {
        StateRef r;
        r._s = s;
        return r;
    }
    static StateRef Share(S* s) noexcept {
        if (s)
            s->AddRef();
        return Adopt(s);
    }
    StateRef(const StateRef& o) noexcept : _s(o._s) {
        if (_s)
            _s->AddRef();
    }
    StateRef(StateRef&& o) noexcept : _s(std::exchange(o._s, nullptr)) {}
    StateRef& operator=(StateRef o) noexcept {
        std::swap(_s, o._s);
        return *this;
    }
    ~StateRef() {
        if (_s)
            _s->Release();
    }
    S* get() const noexcept { return _s; }
    S* operator->() const noexcept { return _s; }
    explicit operator bool() const noexcept { return _s != nullptr; }

private:
    S* _s = nullptr;
};

}  // namespace engine::async_detail
