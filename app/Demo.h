#pragma once

#include <filesystem>
#include <memory>

#include "app/Game.h"

namespace app {

// What `catgame --demo` runs instead of the game: a room from content/templates (DemoRoom: a floor,
// walls, a table, crates, a ball, a barrel and a ragdoll) with a title text and a reset button. The
// pointer picks up whatever body it presses on through a configurable joint on a kinematic connector,
// drags it at the depth where it was picked, and throws it when released (a puff of dust where it was
// let go). Each pick-up and throw is logged ("Demo: picked up Chest", "Demo: threw Chest at 5.2 m/s").
std::unique_ptr<Game> CreateDemo(AppContext& context);

// The content folder of the demo: the first "content" holding templates/DemoRoom.json next to or
// above the executable, else the source tree's, else "./content".
std::filesystem::path DemoContentRoot();

}  // namespace app
