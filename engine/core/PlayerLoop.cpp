/*
 * Keeps one ordered list of hooks for each frame phase and runs a list on request. Handles hold a
 * weak pointer to the shared lists, so they can outlive the loop. A running hook may add or remove
 * hooks, since Run walks a copy of its list.
 */
#include "engine/core/PlayerLoop.h"

#include <algorithm>
#include <array>
#include <exception>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace detail {
struct LoopHook {
    std::uint64_t id;
    int order;
    std::function<void()> hook;
    // Tells a Run already walking its copy to skip this hook; erasing it from the phase list alone
    // would not reach that copy.
    bool removed = false;
};
struct LoopState {
    std::array<std::vector<std::shared_ptr<LoopHook>>, 7> phases;
    // Starts at 1 because a handle uses id 0 for "no registration".
    std::uint64_t nextId = 1;
};
}  // namespace detail

bool LoopHookHandle::Remove() {
    auto state = _loop.lock();
    // Read before the handle is emptied, which happens whatever the outcome, so a second Remove
    // returns false.
    const std::uint64_t id = _id;
    _loop.reset();
    _id = 0;
    if (!state || id == 0)
        return false;
    for (auto& hooks : state->phases) {
        for (auto it = hooks.begin(); it != hooks.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->removed = true;
                hooks.erase(it);
                return true;
            }
        }
    }
    return false;
}

PlayerLoop::PlayerLoop() : _state(std::make_shared<detail::LoopState>()) {}
PlayerLoop::~PlayerLoop() = default;

LoopHookHandle PlayerLoop::Add(LoopPhase phase, int order, std::function<void()> hook) {
    if (!hook)
        return {};
    auto& hooks = _state->phases[static_cast<std::size_t>(phase)];
    auto entry =
        std::make_shared<detail::LoopHook>(detail::LoopHook{_state->nextId++, order, std::move(hook)});
    // upper_bound places the hook after those of equal order: adding 100 to 100, 200 gives 100,
    // new 100, 200.
    auto at =
        std::upper_bound(hooks.begin(), hooks.end(), order,
                         [](int o, const std::shared_ptr<detail::LoopHook>& h) { return o < h->order; });
    hooks.insert(at, entry);
    return LoopHookHandle(_state, entry->id);
}

std::size_t PlayerLoop::HookCount(LoopPhase phase) const {
    return _state->phases[static_cast<std::size_t>(phase)].size();
}

void PlayerLoop::Run(LoopPhase phase) {
    const auto& hooks = _state->phases[static_cast<std::size_t>(phase)];
    if (hooks.empty())
        return;
    const std::vector<std::shared_ptr<detail::LoopHook>> snapshot = hooks;
    for (const auto& h : snapshot) {
        if (h->removed)
            continue;
        try {
            h->hook();
        } catch (...) {
            Log::Exception(std::current_exception(), "PlayerLoop hook");
        }
    }
}

}  // namespace engine
