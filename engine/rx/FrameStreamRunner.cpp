#include "engine/rx/FrameStreamRunner.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Runtime.h"
#include "engine/rx/FrameStreams.h"

namespace engine {

namespace {

FrameStreamRunner* g_scope = nullptr;

// The runner of each live Runtime, made on first use; it goes with the loop's hooks (their captures
// share a sentinel), that is with the Runtime.
struct Attached {
    Runtime* runtime;
    std::unique_ptr<FrameStreamRunner> runner;
};
std::vector<Attached> g_attached;

struct Sentinel {
    explicit Sentinel(Runtime* r) : runtime(r) {}
    Sentinel(const Sentinel&) = delete;
    Sentinel& operator=(const Sentinel&) = delete;
    ~Sentinel() {
        auto it = std::find_if(g_attached.begin(), g_attached.end(),
                               [this](const Attached& a) { return a.runtime == runtime; });
        if (it == g_attached.end())
            return;
        auto runner = std::move(it->runner);
        g_attached.erase(it);
    }
    Runtime* runtime;
};

FrameStreamRunner* RuntimeRunner() {
    Runtime* runtime = Runtime::TryCurrent();
    if (!runtime)
        return nullptr;
    for (const Attached& a : g_attached) {
        if (a.runtime == runtime)
            return a.runner.get();
    }
    auto owned = std::make_unique<FrameStreamRunner>();
    FrameStreamRunner* r = owned.get();
    g_attached.push_back(Attached{runtime, std::move(owned)});
    auto sentinel = std::make_shared<Sentinel>(runtime);
    PlayerLoop& loop = runtime->Loop();
    loop.Add(LoopPhase::FixedUpdate, LoopOrder::RxFixedUpdate, [r, sentinel] { r->FixedUpdate(); });
    loop.Add(LoopPhase::Update, LoopOrder::RxUpdate, [r, sentinel] { r->Update(); });
    loop.Add(LoopPhase::LateUpdate, LoopOrder::RxLateUpdate, [r, sentinel] { r->LateUpdate(); });
    return r;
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
