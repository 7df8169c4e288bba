#pragma once

#include <functional>

namespace game::Cat {

// A pending action for the next DisconnectRbObject; a higher priority replaces a pending one.
struct DisconnectCommand {
    int Priority = 0;
    std::function<void()> Action;
};

}  // namespace game::Cat
