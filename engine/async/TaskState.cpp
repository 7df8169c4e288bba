/*
 * Logs errors that reached no reader and tells cancellation from failure; both loggers swallow
 * whatever logging throws, because task states call them from noexcept teardown and completion.
 */
#include "engine/async/TaskState.h"

#include "engine/core/Log.h"
#include "engine/core/OperationCanceled.h"

namespace engine::async_detail {

void ReportUnobserved(const std::exception_ptr& error) noexcept {
    try {
        Log::Exception(error, "Unobserved error of an asynchronous routine");
    } catch (...) {
    }
}

void ReportForgotten(const std::exception_ptr& error) noexcept {
    try {
        Log::Exception(error, "Unhandled error of an asynchronous routine");
    } catch (...) {
    }
}

bool IsCancellation(const std::exception_ptr& error) noexcept {
    if (!error)
        return false;
    // An exception_ptr hides its type, so rethrowing and catching is how to test it.
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceled&) {
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace engine::async_detail
