#pragma once

#include <ostream>
#include <span>
#include <string_view>

#include "app/Game.h"

namespace app {

// The catgame executable: parses the options (args without the program name), checks every file they
// name before writing anything, starts the engine on the headless or the SDL platform, builds the game
// and runs the frame loop until --frames are done or the platform or the game quits.
// Returns 0, 1 when the run failed (no window, screenshot frame not reached), 2 on bad input (one line on
// err, control characters escaped), a screenshot that could not be written included. SIGTERM and SIGINT
// quit as closing the window does.
int AppMain(std::span<const std::string_view> args, const GameFactory& createGame, std::ostream& out,
            std::ostream& err);

}  // namespace app
