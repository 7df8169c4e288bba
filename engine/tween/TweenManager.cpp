/*
 * Keeps the list of tweens and moves the top-level ones with one Update call per frame. Current
 * picks the innermost Scope's manager before the Runtime's, whose Update and KillAll are hooked to
 * the player loop and to shutdown. Callbacks and awaiters run inside these calls and may add or
 * end tweens, so the loops hold their own references and ended entries leave the list at the end
 * of Update.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/core/PlayerLoop.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeLocal.h"
#include "engine/core/RuntimeShutdown.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

TweenManager* g_scope = nullptr;

// The manager of the current Runtime, made on first use and hooked onto its player loop.
TweenManager* RuntimeManager() {
    return RuntimeLocal<TweenManager>(
        [](PlayerLoop& loop, TweenManager& m, const std::shared_ptr<void>& keepAlive) {
            loop.Add(LoopPhase::Update, LoopOrder::Tweens,
                     [&m, keepAlive] { m.Update(Time::DeltaTime(), Time::UnscaledDeltaTime()); });
            AddShutdownStartHook(Runtime::Current(), [&m, keepAlive] { m.KillAll(); });
            AddShutdownHook(Runtime::Current(), [&m, keepAlive] { m.KillAll(); });  // made during it
        });
}

}  // namespace

TweenManager::~TweenManager() {
    KillAll();
}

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
    if (_closed) {
        tween->Abandon();
        return;
    }
    _tweens.push_back(std::move(tween));
}

void TweenManager::KillAll() {
    // Closed before awaiters resume: a tween they make goes through Add, which abandons it instead
    // of listing it.
    _closed = true;
    // An awaiter resumed here may end other tweens: take the list first.
    const std::vector<std::shared_ptr<tween_detail::TweenCore>> tweens = std::move(_tweens);
    _tweens.clear();
    for (const auto& tween : tweens) {
        if (!tween->parent)
            tween->Abandon();
    }
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    ++_updating;
    // Tweens added by callbacks land at or beyond this count and wait for the next update. With
    // one tween listed, a second made in its OnComplete gets index 1 and is not reached.
    const std::size_t count = _tweens.size();
    for (std::size_t i = 0; i < count && i < _tweens.size(); ++i) {         // KillAll may empty the list
        const std::shared_ptr<tween_detail::TweenCore> tween = _tweens[i];  // may be dropped meanwhile
        if (tween->parent || !tween->IsActive())
            continue;
        tween->Advance(tween->ignoreTimeScale ? unscaledDeltaTime : deltaTime);
    }
    // A callback may call Update again; erasing only in the outermost call keeps the indices of
    // the outer loops valid.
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
    // Ended tweens and those taken into a sequence stay listed until an Update erases them, so
    // both are filtered out here.
    return static_cast<std::size_t>(std::count_if(_tweens.begin(), _tweens.end(),
                                                  [](const auto& t) { return !t->parent && t->IsActive(); }));
}

}  // namespace engine
