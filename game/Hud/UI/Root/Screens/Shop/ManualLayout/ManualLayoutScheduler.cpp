/*
 * Collects layouts that asked for a later recalculation and runs them from a player loop callback
 * in the Initialization phase. Enqueue fills one list, and RunPending swaps it with a second list
 * and works through that one.
 */
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/ManualLayoutScheduler.h"

#include <memory>

#include "engine/core/PlayerLoop.h"
#include "engine/core/RuntimeLocal.h"
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/AbstractManualLayout.h"

namespace game::UI::Root::Screens::Shop::ManualLayout {

namespace {
// After the time advance and the input poll of the Initialization phase.
constexpr int FRAME_START_LAYOUT_ORDER = engine::LoopOrder::InputPoll + 100;
}  // namespace

ManualLayoutScheduler* ManualLayoutScheduler::Current() {
    return engine::RuntimeLocal<ManualLayoutScheduler>([](engine::PlayerLoop& loop,
                                                          ManualLayoutScheduler& scheduler,
                                                          const std::shared_ptr<void>& keepAlive) {
        // The callback uses the scheduler by reference and holds keepAlive alongside it, so that
        // owner lasts as long as the callback does.
        loop.Add(engine::LoopPhase::Initialization, FRAME_START_LAYOUT_ORDER,
                 [&scheduler, keepAlive] { scheduler.RunPending(); });
    });
}

void ManualLayoutScheduler::Enqueue(AbstractManualLayout& layout) {
    _pending.emplace_back(layout);
}

void ManualLayoutScheduler::RunPending() {
    if (_pending.empty()) {
        return;
    }
    // A recalculation may enqueue more layouts; after the swap those go into the other list and
    // cannot disturb this loop.
    _running.swap(_pending);
    for (const engine::Ref<AbstractManualLayout>& layout : _running) {
        // A layout may have been destroyed since it was queued, and its reference then yields
        // null.
        if (AbstractManualLayout* alive = layout.Get()) {
            alive->RunDeferredRecalculation();
        }
    }
    _running.clear();
}

}  // namespace game::UI::Root::Screens::Shop::ManualLayout
