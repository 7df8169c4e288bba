/*
 * Tracks the current runtime in one process-wide pointer and forwards the public calls to
 * RuntimeImpl. Construction saves the previous runtime and destruction puts it back, so nested
 * runtimes have to be destroyed in reverse order of their construction.
 */
#include "engine/core/Runtime.h"

#include <stdexcept>

#include "engine/core/Clock.h"
#include "engine/core/RuntimeImpl.h"
#include "engine/core/RuntimeShutdown.h"

namespace engine {

namespace {
Runtime* g_current = nullptr;
}

Runtime::Runtime() : _impl(std::make_unique<RuntimeImpl>()), _previous(g_current) {
    g_current = this;
}

Runtime::~Runtime() {
    // Callbacks during shutdown still see this runtime as current.
    g_current = this;
    // Runs before _impl is reset, so callbacks can still reach the implementation through Impl().
    Shutdown();
    _impl.reset();
    g_current = _previous;
}

Runtime& Runtime::Current() {
    if (!g_current)
        throw std::logic_error("No engine::Runtime exists.");
    return *g_current;
}

Runtime* Runtime::TryCurrent() noexcept {
    return g_current;
}

RuntimeImpl* RuntimeImpl::Current() noexcept {
    return g_current ? &g_current->Impl() : nullptr;
}

void Runtime::Frame() {
    const double now = Clock::MonotonicSeconds();
    const double last = _impl->lastFrameMonotonic;
    _impl->lastFrameMonotonic = now;
    // A negative last time means no frame was measured yet and gives 0. Subtracting in double
    // before narrowing keeps small deltas exact enough when the clock value is large.
    Frame(last < 0 ? 0.0f : static_cast<float>(now - last));
}

void Runtime::Frame(float unscaledDeltaTime) {
    _impl->Frame(unscaledDeltaTime);
}

PlayerLoop& Runtime::Loop() noexcept {
    return _impl->loop;
}
bool Runtime::InFrame() const noexcept {
    return _impl->inFrame;
}
LoopPhase Runtime::CurrentPhase() const noexcept {
    return _impl->phase;
}
void Runtime::Shutdown() {
    _impl->Shutdown();
}

void AddShutdownHook(Runtime& runtime, std::function<void()> hook) {
    runtime.Impl().shutdownHooks.push_back(std::move(hook));
}

void AddShutdownStartHook(Runtime& runtime, std::function<void()> hook) {
    runtime.Impl().shutdownStartHooks.push_back(std::move(hook));
}

}  // namespace engine
