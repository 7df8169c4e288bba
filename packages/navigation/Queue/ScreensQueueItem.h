#pragma once

#include <string>

#include "engine/core/Ref.h"

namespace game::Navigation::Queue {

class QueueScreen;

struct ScreensQueueItem {
    std::string Key;
    // Reads null once the modal was destroyed.
    engine::Ref<QueueScreen> Screen;
};

}  // namespace game::Navigation::Queue
