#pragma once

#include <vector>

#include "engine/core/Ref.h"

namespace game::UI::Root::Screens::Shop::ManualLayout {

class AbstractManualLayout;

// The deferred recalculations of the current Runtime: layouts marked during a frame are recalculated
// once each in one pass at the start of the next frame, right after the time advance.
class ManualLayoutScheduler {
public:
    // The scheduler of the current Runtime; nullptr without one.
    static ManualLayoutScheduler* Current();

    void Enqueue(AbstractManualLayout& layout);
    // Recalculates the layouts queued before this call; marks made meanwhile wait for the next pass.
    void RunPending();

private:
    std::vector<engine::Ref<AbstractManualLayout>> _pending;
    std::vector<engine::Ref<AbstractManualLayout>> _running;
};

}  // namespace game::UI::Root::Screens::Shop::ManualLayout
