#pragma once

#include <functional>
#include <memory>

#include "engine/di/IDisposable.h"

namespace engine {

// Factories of plain disposables.
class Disposable {
public:
    // Runs `action` on the first Dispose only.
    static std::shared_ptr<IDisposable> Create(std::function<void()> action);
    // Does nothing when disposed.
    static std::shared_ptr<IDisposable> Empty();
};

}  // namespace engine
