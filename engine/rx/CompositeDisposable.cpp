#include "engine/rx/CompositeDisposable.h"

#include <algorithm>
#include <utility>

namespace engine {

void CompositeDisposable::Add(std::shared_ptr<IDisposable> item) {
    if (!item)
        return;
    if (_disposed) {
        item->Dispose();
        return;
    }
    _items.push_back(std::move(item));
}

bool CompositeDisposable::Remove(const std::shared_ptr<IDisposable>& item) {
    auto it = std::find(_items.begin(), _items.end(), item);
    if (it == _items.end())
        return false;
    auto held = std::move(*it);
    _items.erase(it);
    held->Dispose();
    return true;
}

void CompositeDisposable::Clear() {
    // Items may add to or clear the bag while being disposed; take them out first.
    auto items = std::move(_items);
    _items.clear();
    for (auto& item : items)
        item->Dispose();
}

void CompositeDisposable::Dispose() {
    if (_disposed)
        return;
    _disposed = true;
    Clear();
}

}  // namespace engine
