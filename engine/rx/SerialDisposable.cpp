/*
 * Swaps the held item out before disposing it, and sets the disposed flag first, so a nested call
 * from an item's Dispose sees the new state.
 */
#include "engine/rx/SerialDisposable.h"

#include <utility>

namespace engine {

void SerialDisposable::SetDisposable(std::shared_ptr<IDisposable> item) {
    if (_disposed) {
        if (item)
            item->Dispose();
        return;
    }
    auto previous = std::exchange(_current, std::move(item));
    if (previous)
        previous->Dispose();
}

void SerialDisposable::Dispose() {
    if (_disposed)
        return;
    _disposed = true;
    if (auto current = std::exchange(_current, nullptr))
        current->Dispose();
}

}  // namespace engine
