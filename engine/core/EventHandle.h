#pragma once

#include <cstdint>

namespace engine {

// Identifies one registration of an Event listener. Zero is "no registration".
struct EventHandle {
    std::uint64_t id = 0;
    bool IsValid() const noexcept { return id != 0; }
    friend bool operator==(EventHandle, EventHandle) = default;
};

}  // namespace engine
