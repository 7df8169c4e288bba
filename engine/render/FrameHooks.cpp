/*
 * Keeps one process-wide list of which keyed hook sits on which Runtime, so that repeated requests
 * from cameras or canvases add it to that Runtime's loop once.
 */
#include "engine/render/FrameHooks.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/render/RenderPipeline.h"

namespace engine {

namespace {

struct Installed {
    const void* Key;
    Runtime* Owner;
    // Expires when the hook (and so the Runtime's loop) is gone.
    std::weak_ptr<int> Alive;
};

std::vector<Installed>& Hooks() {
    static std::vector<Installed> hooks;
    return hooks;
}

}  // namespace

void FrameHooks::EnsureInstalled(const void* key, LoopPhase phase, int order, std::function<void()> hook) {
    Runtime* runtime = Runtime::TryCurrent();
    if (runtime == nullptr) {
        return;
    }
    auto& hooks = Hooks();
    hooks.erase(
        std::remove_if(hooks.begin(), hooks.end(), [](const Installed& h) { return h.Alive.expired(); }),
        hooks.end());
    for (const Installed& h : hooks) {
        if (h.Key == key && h.Owner == runtime) {
            return;
        }
    }
    // The loop's lambda holds the only lasting strong reference, so the entry expires when the
    // loop drops the hook. A later Runtime at the same address is then not mistaken for this one.
    auto alive = std::make_shared<int>(0);
    hooks.push_back(Installed{key, runtime, alive});
    runtime->Loop().Add(phase, order, [alive, hook = std::move(hook)] { hook(); });
}

void FrameHooks::EnsureRenderHook() {
    // The variable's address is the key; its value is not read.
    static const int key = 0;
    EnsureInstalled(&key, LoopPhase::Render, CAMERAS_ORDER, [] { RenderPipeline::RenderFrame(); });
}

}  // namespace engine
