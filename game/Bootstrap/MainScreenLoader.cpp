#include "game/Bootstrap/MainScreenLoader.h"

#include "game/Core/Signals/CatLoadedSignal.h"
#include "game/UI/Root/Screens/MainScreen.h"

namespace game::Bootstrap {

MainScreenLoader::MainScreenLoader(std::shared_ptr<engine::SignalBus> signalBus,
                                   std::shared_ptr<Navigation::Stack::StackNavigator> gameNavigator)
    : _signalBus(std::move(signalBus)), _gameNavigator(std::move(gameNavigator)) {
    _catLoaded = _signalBus->Subscribe<Core::Signals::CatLoadedSignal>([this] { CatLoadedHandler(); });
}

void MainScreenLoader::Dispose() {
    _signalBus->TryUnsubscribe(_catLoaded);
}

void MainScreenLoader::CatLoadedHandler() {
    _gameNavigator->Push<UI::Root::Screens::MainScreen>();
}

}  // namespace game::Bootstrap
