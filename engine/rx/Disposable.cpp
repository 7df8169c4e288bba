/*
 * Wraps a callback as a disposable that runs it at most once, and hands out one shared disposable
 * that does nothing.
 */
#include "engine/rx/Disposable.h"

#include <utility>

namespace engine {

namespace {

class ActionDisposable final : public IDisposable {
public:
    explicit ActionDisposable(std::function<void()> action) : _action(std::move(action)) {}
    void Dispose() override {
        // Emptying the member before the call makes a nested Dispose harmless and frees the
        // captures once the action returns.
        auto action = std::move(_action);
        _action = nullptr;
        if (action)
            action();
    }

private:
    std::function<void()> _action;
};

class EmptyDisposable final : public IDisposable {
public:
    void Dispose() override {}
};

}  // namespace

std::shared_ptr<IDisposable> Disposable::Create(std::function<void()> action) {
    return std::make_shared<ActionDisposable>(std::move(action));
}

std::shared_ptr<IDisposable> Disposable::Empty() {
    static const auto empty = std::make_shared<EmptyDisposable>();
    return empty;
}

}  // namespace engine
