/*
 * Runs a callback from a detached coroutine once a delay bound to a lifetime token has passed; the
 * object overload merely supplies the object's destroy token.
 */
#include "engine/async/InvokeAfter.h"

#include <utility>

#include "engine/async/Task.h"
#include "engine/async/Wait.h"
#include "engine/core/Object.h"

namespace engine {

namespace {

Task<> InvokeAfterRoutine(CancellationToken lifetime, float seconds, std::function<void()> action) {
    const WaitStatus status = co_await Delay(seconds, lifetime).NoThrow();
    // NoThrow reports cancellation as a status, so an ended lifetime leaves here with the action
    // uncalled.
    if (status == WaitStatus::Canceled) {
        co_return;
    }
    action();
}

}  // namespace

void InvokeAfter(const Object& owner, float seconds, std::function<void()> action) {
    InvokeAfter(owner.DestroyToken(), seconds, std::move(action));
}

void InvokeAfter(CancellationToken lifetime, float seconds, std::function<void()> action) {
    InvokeAfterRoutine(std::move(lifetime), seconds, std::move(action)).Forget();
}

}  // namespace engine
