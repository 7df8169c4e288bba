#pragma once

#include <cstddef>
#include <exception>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/async/TaskCompletionSource.h"

namespace engine {

namespace async_detail {

struct WhenAllState {
    TaskCompletionSource<void> done;
    std::size_t remaining = 0;
};

template <class T>
Task<void> WatchForAll(Task<T> task, std::shared_ptr<WhenAllState> state) {
    try {
        co_await task;
    } catch (...) {
        // The first failure ends the whole; later ones have nobody left to see them.
        if (!state->done.TrySetException(std::current_exception()) && !task.IsCanceled()) {
            ReportUnobserved(std::current_exception());
        }
        co_return;
    }
    if (--state->remaining == 0)
        state->done.TrySetResult();
}

struct WhenAnyState {
    TaskCompletionSource<std::size_t> done;
};

template <class T>
Task<void> WatchForAny(Task<T> task, std::size_t index, std::shared_ptr<WhenAnyState> state) {
    try {
        co_await task;
    } catch (...) {
        if (!state->done.TrySetException(std::current_exception()) && !task.IsCanceled()) {
            ReportUnobserved(std::current_exception());
        }
        co_return;
    }
    state->done.TrySetResult(index);
}

}  // namespace async_detail

// Ends when every task has ended successfully, or fails with the first error as soon as it happens
// (cancellation included); the other tasks keep running, and their later errors are logged. Tasks
// already complete count at once, so all-complete input gives a complete task.
template <class... Ts>
Task<void> WhenAll(Task<Ts>... tasks) {
    auto state = std::make_shared<async_detail::WhenAllState>();
    state->remaining = sizeof...(Ts) + 1;
    (async_detail::WatchForAll(std::move(tasks), state).Forget(), ...);
    if (--state->remaining == 0)
        state->done.TrySetResult();
    return state->done.GetTask();
}

template <class T>
Task<void> WhenAll(const std::vector<Task<T>>& tasks) {
    auto state = std::make_shared<async_detail::WhenAllState>();
    state->remaining = tasks.size() + 1;
    for (const auto& task : tasks)
        async_detail::WatchForAll(task, state).Forget();
    if (--state->remaining == 0)
        state->done.TrySetResult();
    return state->done.GetTask();
}

// Ends with the index of the first task to end; if that one failed, fails with its error. The other
// tasks keep running.
template <class... Ts>
Task<std::size_t> WhenAny(Task<Ts>... tasks) {
    static_assert(sizeof...(Ts) > 0, "WhenAny needs at least one task");
    auto state = std::make_shared<async_detail::WhenAnyState>();
    std::size_t index = 0;
    (async_detail::WatchForAny(std::move(tasks), index++, state).Forget(), ...);
    return state->done.GetTask();
}

template <class T>
Task<std::size_t> WhenAny(const std::vector<Task<T>>& tasks) {
    if (tasks.empty())
        throw std::invalid_argument("WhenAny needs at least one task");
    auto state = std::make_shared<async_detail::WhenAnyState>();
    for (std::size_t i = 0; i < tasks.size(); ++i)
        async_detail::WatchForAny(tasks[i], i, state).Forget();
    return state->done.GetTask();
}

}  // namespace engine
