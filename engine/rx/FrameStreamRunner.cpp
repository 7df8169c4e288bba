/*
 * Connects the frame loop to the per-frame streams. A stream function looks up the current runner,
 * an installed scope first and the Runtime's own otherwise, and returns that runner's subject as
 * an observable. The lookup happens when the function is called, so a stream stays tied to that
 * runner even if the scope changes before anyone subscribes.
 */
#include "engine/rx/FrameStreamRunner.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeLocal.h"
#include "engine/rx/FrameStreams.h"

namespace engine {

namespace {

// Not owned: a runner must outlive the scope that installs it.
FrameStreamRunner* g_scope = nullptr;

// The runner of the current Runtime, made on first use and hooked onto its player loop.
FrameStreamRunner* RuntimeRunner() {
    return RuntimeLocal<FrameStreamRunner>(
        [](PlayerLoop& loop, FrameStreamRunner& r, const std::shared_ptr<void>& keepAlive) {
            // Each callback holds a copy of keepAlive besides the plain reference, so what it owns
            // lasts as long as the loop keeps the callback.
            loop.Add(LoopPhase::FixedUpdate, LoopOrder::RxFixedUpdate, [&r, keepAlive] { r.FixedUpdate(); });
            loop.Add(LoopPhase::Update, LoopOrder::RxUpdate, [&r, keepAlive] { r.Update(); });
            loop.Add(LoopPhase::LateUpdate, LoopOrder::RxLateUpdate, [&r, keepAlive] { r.LateUpdate(); });
        });
}

}  // namespace

FrameStreamRunner& FrameStreamRunner::Current() {
    if (g_scope)
        return *g_scope;
    if (FrameStreamRunner* r = RuntimeRunner())
        return *r;
    throw std::logic_error(
        "no FrameStreamRunner: frame streams need a Runtime or a FrameStreamRunner::Scope");
}

// Remembers the runner it replaces so that scopes can nest; they must end in reverse order for the
// right one to return.
FrameStreamRunner::Scope::Scope(FrameStreamRunner& runner) : _previous(g_scope) {
    g_scope = &runner;
}

FrameStreamRunner::Scope::~Scope() {
    g_scope = _previous;
}

Observable<Unit> EveryUpdate() {
    return FrameStreamRunner::Current().UpdateStream().AsObservable();
}
Observable<Unit> EveryLateUpdate() {
    return FrameStreamRunner::Current().LateUpdateStream().AsObservable();
}
Observable<Unit> EveryFixedUpdate() {
    return FrameStreamRunner::Current().FixedUpdateStream().AsObservable();
}

// Destroying the owner completes the stream, so subscribers needn't dispose it themselves.
Observable<Unit> EveryUpdate(const Object& owner) {
    return EveryUpdate().TakeUntil(owner.DestroyToken());
}
Observable<Unit> EveryLateUpdate(const Object& owner) {
    return EveryLateUpdate().TakeUntil(owner.DestroyToken());
}
Observable<Unit> EveryFixedUpdate(const Object& owner) {
    return EveryFixedUpdate().TakeUntil(owner.DestroyToken());
}

}  // namespace engine
