#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/di/IDisposable.h"

namespace engine {

// A bag of disposables disposed together, in the order they were added. Once the bag is disposed, what
// is added later is disposed at once. Clear disposes the content and keeps the bag usable.
class CompositeDisposable final : public IDisposable {
public:
    CompositeDisposable() = default;
    CompositeDisposable(const CompositeDisposable&) = delete;
    CompositeDisposable& operator=(const CompositeDisposable&) = delete;
    ~CompositeDisposable() override = default;  // dropping the bag does not dispose its content

    void Add(std::shared_ptr<IDisposable> item);
    // Disposes and removes `item` if the bag holds it; returns whether it did.
    bool Remove(const std::shared_ptr<IDisposable>& item);
    void Clear();
    void Dispose() override;

    bool IsDisposed() const { return _disposed; }
    std::size_t Count() const { return _items.size(); }

private:
    std::vector<std::shared_ptr<IDisposable>> _items;
    bool _disposed = false;
};

}  // namespace engine
