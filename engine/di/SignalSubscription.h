#pragma once

#include <cstdint>

#include "engine/di/TypeTag.h"

namespace engine {

// Handle of one subscription on the signal bus, for SignalBus::Unsubscribe(handle). A plain value:
// dropping it does not unsubscribe.
class SignalSubscription {
public:
    SignalSubscription() = default;

    bool IsValid() const { return _id != 0; }
    friend bool operator==(const SignalSubscription&, const SignalSubscription&) = default;

private:
    friend class SignalBus;
    SignalSubscription(di_detail::TypeTag signal, std::uint64_t id) : _signal(signal), _id(id) {}

    di_detail::TypeTag _signal = nullptr;
    std::uint64_t _id = 0;
};

}  // namespace engine
