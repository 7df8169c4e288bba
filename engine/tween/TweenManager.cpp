#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/core/PlayerLoop.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

TweenManager* g_scope = nullptr;

// The manager of each live Runtime, made on first use; it goes with the loop's hooks (their captures
// share a sentinel), that is with the Runtime.
struct Attached {
    Runtime* runtime;
    std::unique_ptr<TweenManager> manager;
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
        auto manager = std::move(it->manager);
        g_attached.erase(it);
    }
    Runtime* runtime;
};

TweenManager* RuntimeManager() {
    Runtime* runtime = Runtime::TryCurrent();
    if (!runtime)
        return nullptr;
    for (const Attached& a : g_attached) {
        if (a.runtime == runtime)
            return a.manager.get();
    }
    auto owned = std::make_unique<TweenManager>();
    TweenManager* m = owned.get();
    g_attached.push_back(Attached{runtime, std::move(owned)});
    auto sentinel = std::make_shared<Sentinel>(runtime);
    runtime->Loop().Add(LoopPhase::Update, LoopOrder::Tweens,
                        [m, sentinel] { m->Update(Time::DeltaTime(), Time::UnscaledDeltaTime()); });
    return m;
}

}  // namespace

TweenManager::~TweenManager() = default;

TweenManager& TweenManager::Current() {
    if (g_scope)
        return *g_scope;
    if (TweenManager* m = RuntimeManager())
        return *m;
    throw std::logic_error("no TweenManager: tweens need a Runtime or a TweenManager::Scope");
}

TweenManager::Scope::Scope(TweenManager& manager) : _previous(g_scope) {
    g_scope = &manager;
}

TweenManager::Scope::~Scope() {
    g_scope = _previous;
}

void TweenManager::Add(std::shared_ptr<tween_detail::TweenCore> tween) {
    _tweens.push_back(std::move(tween));
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    ++_updating;
    const std::size_t count = _tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::shared_ptr<tween_detail::TweenCore> tween = _tweens[i];  // may be dropped meanwhile
        if (tween->parent || !tween->IsActive())
            continue;
        tween->Advance(tween->ignoreTimeScale ? unscaledDeltaTime : deltaTime);
    }
    if (--_updating == 0) {
        std::erase_if(_tweens, [](const auto& t) { return t->parent || !t->IsActive(); });
    }
}

int TweenManager::KillTarget(const void* target, bool complete) {
    if (!target)
        return 0;
    int killed = 0;
    const std::size_t count = _tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::shared_ptr<tween_detail::TweenCore> tween = _tweens[i];
        if (!tween->parent)
            killed += tween->KillTarget(target, complete);
    }
    return killed;
}

std::size_t TweenManager::ActiveCount() const {
    return static_cast<std::size_t>(std::count_if(_tweens.begin(), _tweens.end(),
                                                  [](const auto& t) { return !t->parent && t->IsActive(); }));
}

}  // namespace engine
