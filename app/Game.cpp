#include "app/Game.h"

namespace app {

// The project installers are plugged in here; until then the window shows the clear colour.
std::unique_ptr<Game> CreateGame(AppContext& /*context*/) {
    return std::make_unique<Game>();
}

}  // namespace app
