#pragma once

#include "engine/core/Ref.h"

namespace game::Navigation::Base {

// A pooled screen and whether it is handed out.
template <class TScreen>
struct ScreenInstancePoolItem {
    explicit ScreenInstancePoolItem(TScreen& instance) : Instance(&instance) {}

    bool InUse = false;
    engine::Ref<TScreen> Instance;
};

}  // namespace game::Navigation::Base
