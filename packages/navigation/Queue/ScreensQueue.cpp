/*
 * First in, first out storage of the queued modals, each entry under a fresh key.
 */
#include "packages/navigation/Queue/ScreensQueue.h"

#include <stdexcept>

#include "engine/core/Guid.h"

namespace game::Navigation::Queue {

void ScreensQueue::Enqueue(QueueScreen& screen) {
    _queue.push_back(ScreensQueueItem{engine::NewGuid(), &screen});
}

QueueScreen* ScreensQueue::Dequeue() {
    if (_queue.empty()) {
        throw std::logic_error("Queue empty.");
    }
    // Read before pop_front, which destroys the entry and its Ref.
    QueueScreen* screen = _queue.front().Screen.Get();
    _queue.pop_front();
    return screen;
}

}  // namespace game::Navigation::Queue
