#pragma once

#include "engine/di/IInitializable.h"
#include "engine/di/ILateDisposable.h"

namespace game::Events::Listeners {

// A listener of world events that lives as long as its container: it subscribes when the container
// initialises it and unsubscribes at its late dispose.
class EventsListener : public engine::IInitializable, public engine::ILateDisposable {
public:
    void Initialize() override { SubscribeOnEvents(); }
    void LateDispose() override { UnsubscribeFromEvents(); }

protected:
    virtual void SubscribeOnEvents() = 0;
    virtual void UnsubscribeFromEvents() = 0;
};

}  // namespace game::Events::Listeners
