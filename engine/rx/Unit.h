#pragma once

namespace engine {

// The value of streams that carry no data (commands without payload, per-frame streams).
struct Unit {
    friend constexpr bool operator==(Unit, Unit) { return true; }
};

}  // namespace engine
