/*
 * Starts a detached task that waits on a timer tied to the source's own token, then cancels that
 * source.
 */
#include "engine/async/CancelAfter.h"

#include "engine/async/Task.h"
#include "engine/async/Wait.h"

namespace engine {

namespace {

// The source is taken by value because the coroutine outlives the call that passed the reference.
Task<void> CancelWhenDone(CancellationTokenSource source, BasicWait<true> wait) {
    const WaitStatus status = co_await wait;
    if (status == WaitStatus::Completed)
        source.Cancel();
}

}  // namespace

void CancelAfter(const CancellationTokenSource& source, float seconds) {
    CancelWhenDone(source, Delay(seconds, source.Token()).NoThrow()).Forget();
}

void CancelAfterUnscaled(const CancellationTokenSource& source, float seconds) {
    CancelWhenDone(source, DelayUnscaled(seconds, source.Token()).NoThrow()).Forget();
}

}  // namespace engine
