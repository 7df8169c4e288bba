#pragma once

#include <exception>
#include <type_traits>
#include <utility>

#include "engine/async/TaskCompletionSource.h"
#include "engine/core/CancellationToken.h"

namespace engine {

namespace async_detail {

template <class T>
Task<void> RelayUntilCanceled(Task<T> task, TaskCompletionSource<T> source,
                              CancellationRegistration registration) {
    try {
        if constexpr (std::is_void_v<T>) {
            co_await task;
            source.TrySetResult();
        } else {
            T value = co_await task;
            source.TrySetResult(std::move(value));
        }
    } catch (...) {
        // Given up on by its awaiter: a later error has nobody left to see it.
        if (!source.TrySetException(std::current_exception()) && !task.IsCanceled()) {
            ReportUnobserved(std::current_exception());
        }
    }
    registration.Dispose();
}

}  // namespace async_detail

// `task` as seen by an awaiter that gives up when `token` is cancelled: the result or error of `task`,
// or engine::OperationCanceled as soon as the token fires (its awaiter resumes inside Cancel()), even if
// `task` takes no token of its own. `task` itself is not stopped: it runs on, and an error that ends it
// after the token fired is logged as unobserved. A token already cancelled gives a cancelled task; a
// task already complete is returned as it is.
template <class T>
Task<T> WithCancellation(Task<T> task, CancellationToken token) {
    if (token.IsCancellationRequested()) {
        return Task<T>::FromCanceled();
    }
    if (task.IsCompleted() || !token.CanBeCanceled()) {
        return task;
    }
    TaskCompletionSource<T> source;
    CancellationRegistration registration = token.Register([source]() mutable { source.TrySetCanceled(); });
    async_detail::RelayUntilCanceled(std::move(task), source, std::move(registration)).Forget();
    return source.GetTask();
}

}  // namespace engine
