#pragma once

namespace engine {

// Settings of a declared signal: `bus.DeclareSignal<TimerExpiredSignal>().RequireSubscriber();`.
// By default a signal has optional subscribers: firing it with nobody listening does nothing. A signal that
// requires a subscriber logs a warning when fired with none (it still does not throw).
class SignalDeclaration {
public:
    SignalDeclaration& OptionalSubscriber() {
        *_requireSubscriber = false;
        return *this;
    }
    SignalDeclaration& RequireSubscriber() {
        *_requireSubscriber = true;
        return *this;
    }

private:
    friend class SignalBus;
    explicit SignalDeclaration(bool& requireSubscriber) : _requireSubscriber(&requireSubscriber) {}

    bool* _requireSubscriber;
};

}  // namespace engine
