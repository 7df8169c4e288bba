/*
 * Subscribes in the constructor and unsubscribes in Dispose; each CatLoadedSignal handled in
 * between pushes MainScreen again.
 */
#include "game/Bootstrap/MainScreenLoader.h"

#include "game/Core/Signals/CatLoadedSignal.h"
#include "game/Hud/UI/Root/Screens/MainScreen.h"

namespace game::Bootstrap {

MainScreenLoader::MainScreenLoader() {
    // The callback captures this, so the subscription must end before the object is destroyed.
    _catLoaded =
        Get<engine::SignalBus>()->Subscribe<Core::Signals::CatLoadedSignal>([this] { CatLoadedHandler(); });
}

void MainScreenLoader::Dispose() {
    Get<engine::SignalBus>()->TryUnsubscribe(_catLoaded);
}

void MainScreenLoader::CatLoadedHandler() {
    Get<Navigation::Stack::StackNavigator>()->Push<UI::Root::Screens::MainScreen>();
}

}  // namespace game::Bootstrap
