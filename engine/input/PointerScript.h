#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "engine/input/PointerEvent.h"

namespace engine {

// Scripted pointer input: one JSON object per line,
//   {"frame": 12, "type": "down", "x": 100, "y": 200}
// with "type" one of "down", "move", "up" and x, y in screen pixels (origin bottom left).
// Frames count from 1 like Time::FrameCount(). Blank lines are skipped. Events are kept in frame order; lines
// of the same frame keep their order.
class PointerScript {
public:
    // The largest script Load reads.
    static constexpr std::size_t MAX_SIZE = std::size_t{64} << 20;

    PointerScript() = default;

    // Throws PointerScriptError naming the first bad line (every JSON fault included).
    static PointerScript Parse(std::string_view text);
    static PointerScript Load(const std::filesystem::path& file);

    const std::vector<PointerEvent>& Events() const { return _events; }

    // The events of one frame, in script order.
    std::span<const PointerEvent> EventsAt(int frame) const;

private:
    std::vector<PointerEvent> _events;
};

}  // namespace engine
