#pragma once

#include <memory>

#include "engine/di/IDisposable.h"

namespace engine {

// Holds one disposable at a time: setting a new one disposes the previous one. Once disposed, the
// current one is disposed and any set later is disposed at once.
class SerialDisposable final : public IDisposable {
public:
    SerialDisposable() = default;
    SerialDisposable(const SerialDisposable&) = delete;
    SerialDisposable& operator=(const SerialDisposable&) = delete;
    ~SerialDisposable() override = default;

    void SetDisposable(std::shared_ptr<IDisposable> item);
    const std::shared_ptr<IDisposable>& GetDisposable() const { return _current; }
    void Dispose() override;
    bool IsDisposed() const { return _disposed; }

private:
    std::shared_ptr<IDisposable> _current;
    bool _disposed = false;
};

}  // namespace engine
