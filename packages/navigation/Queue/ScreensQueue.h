#pragma once

#include <cstddef>
#include <deque>

#include "packages/navigation/Queue/QueueScreen.h"

#include "packages/navigation/Queue/ScreensQueueItem.h"

namespace game::Navigation::Queue {

// The modals of a queue navigator, front first.
class ScreensQueue {
public:
    std::size_t Count() const noexcept { return _queue.size(); }
    // The front entry, or null when empty.
    const ScreensQueueItem* Current() const noexcept { return _queue.empty() ? nullptr : &_queue.front(); }
    void Enqueue(QueueScreen& screen);
    // Throws std::logic_error when empty. Null for a modal destroyed meanwhile.
    QueueScreen* Dequeue();

private:
    std::deque<ScreensQueueItem> _queue;
};

}  // namespace game::Navigation::Queue
