#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace game::CatInteractionService::Arguments {

// The settable callback of an event-forwarding argument. The forwarding handler on the place's event
// holds the slot, not the argument, so it stays safe after the interaction and its argument are gone;
// it forwards only while a callback is set.
template <class... Args>
class ForwardedCallback {
public:
    void Set(std::function<void(Args...)> callback) { *_slot = std::move(callback); }
    bool IsSet() const { return static_cast<bool>(*_slot); }
    // The handler to add to the place's event.
    std::function<void(Args...)> Forwarder() const {
        return [slot = _slot](Args... args) {
            if (*slot) {
                (*slot)(args...);
            }
        };
    }

private:
    std::shared_ptr<std::function<void(Args...)>> _slot = std::make_shared<std::function<void(Args...)>>();
};

}  // namespace game::CatInteractionService::Arguments
