/*
 * Keeps the process-wide clock in a function-local static, made as a SystemClock on first use and
 * replaced through SetCurrent, which swaps null for a new SystemClock so that Current() can
 * dereference without a check.
 */
#include "engine/core/Clock.h"

#include "engine/core/SystemClock.h"

namespace engine {

namespace {
std::shared_ptr<IClock>& CurrentClock() {
    static std::shared_ptr<IClock> clock = std::make_shared<SystemClock>();
    return clock;
}
}  // namespace

const IClock& Clock::Current() {
    return *CurrentClock();
}

std::shared_ptr<IClock> Clock::SetCurrent(std::shared_ptr<IClock> clock) {
    if (!clock)
        clock = std::make_shared<SystemClock>();
    // Ownership of the old clock passes to the caller, who can hand it back later to restore it.
    std::shared_ptr<IClock> previous = std::move(CurrentClock());
    CurrentClock() = std::move(clock);
    return previous;
}

DateTime Clock::Now() {
    return Current().UtcNow().ToLocalTime();
}

}  // namespace engine
