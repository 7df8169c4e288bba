#include "app/Game.h"

#include "app/AppOptions.h"
#include "game/Bootstrap/GameApplication.h"

namespace app {

namespace {

// The cat game: its project container and services live as long as this object.
class CatGame final : public Game {
public:
    explicit CatGame(const AppContext& context) : _application(Settings(context)) {}

private:
    static game::Bootstrap::GameApplicationSettings Settings(const AppContext& context) {
        game::Bootstrap::GameApplicationSettings settings;
        settings.DataDir = context.DataDir;
        settings.DebugMenu = context.Options.DebugMenu;
        settings.SkipTutorial = context.Options.SkipTutorial;
        settings.ServicesUrl = context.Options.ServicesUrl.value_or("");
        return settings;
    }

    game::Bootstrap::GameApplication _application;
};

}  // namespace

std::unique_ptr<Game> CreateGame(AppContext& context) {
    return std::make_unique<CatGame>(context);
}

}  // namespace app
