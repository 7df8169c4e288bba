#pragma once

#include <functional>
#include <memory>

#include "app/AppContext.h"

namespace app {

// The running game: whatever must live from the first frame to the last (the project container, its
// services). Destroyed after the Runtime has shut its scenes down.
class Game {
public:
    virtual ~Game() = default;
};

// Builds the game once the engine and the platform are up, before the first frame.
using GameFactory = std::function<std::unique_ptr<Game>(AppContext&)>;

// The game catgame runs (Game.cpp).
std::unique_ptr<Game> CreateGame(AppContext& context);

}  // namespace app
