#include "game/Core/EntryPoint/AppEntryPoint.h"

#include <stdexcept>

#include "engine/async/TaskCompletionSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/Core/Signals/AppBootstrappedSignal.h"
#include "game/Core/Signals/CatLoadedSignal.h"

namespace game::Core::EntryPoint {

AppEntryPoint::AppEntryPoint(std::shared_ptr<engine::SignalBus> signalBus,
                             std::shared_ptr<Navigation::Stack::StackNavigator> stackNavigator)
    : _signalBus(std::move(signalBus)), _stackNavigator(std::move(stackNavigator)) {
    _bootstrapped =
        _signalBus->Subscribe<Signals::AppBootstrappedSignal>([this] { AppBootstrappedHandler(); });
    _catLoaded = _signalBus->Subscribe<Signals::CatLoadedSignal>([this] { CatLoadedHandler(); });
}

void AppEntryPoint::LateDispose() {
    _signalBus->TryUnsubscribe(_bootstrapped);
    _signalBus->TryUnsubscribe(_catLoaded);
}

void AppEntryPoint::AppBootstrappedHandler() {
    LoadGameScene().Forget();
}

engine::Task<void> AppEntryPoint::LoadGameScene() {
    engine::TaskCompletionSource<void> loaded;
    engine::SceneLoadOperation operation = engine::SceneManager::LoadScene(GAME_SCENE);
    operation.OnCompleted([loaded]() mutable { loaded.TrySetResult(); });
    co_await loaded.GetTask();
    if (!operation.Succeeded()) {
        throw std::runtime_error("Loading the scene \"" + std::string(GAME_SCENE) +
                                 "\" failed: " + operation.Error());
    }
    engine::Log::Info("Scene \"{0}\" loaded", GAME_SCENE);
}

void AppEntryPoint::CatLoadedHandler() {
    _stackNavigator->Pop();
}

}  // namespace game::Core::EntryPoint
