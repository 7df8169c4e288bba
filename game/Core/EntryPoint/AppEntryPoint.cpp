/*
 * Turns two start-up signals into scene and screen changes. The constructor subscribes to both:
 * the bootstrapped signal starts loading the game scene, and the cat signal pops the navigator's
 * stack. LateDispose ends both subscriptions, whose handlers capture this object.
 */
#include "game/Core/EntryPoint/AppEntryPoint.h"

#include <stdexcept>

#include "engine/async/TaskCompletionSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/Core/Signals/AppBootstrappedSignal.h"
#include "game/Core/Signals/CatLoadedSignal.h"

namespace game::Core::EntryPoint {

AppEntryPoint::AppEntryPoint() {
    _bootstrapped = Get<engine::SignalBus>()->Subscribe<Signals::AppBootstrappedSignal>(
        [this] { AppBootstrappedHandler(); });
    _catLoaded =
        Get<engine::SignalBus>()->Subscribe<Signals::CatLoadedSignal>([this] { CatLoadedHandler(); });
}

void AppEntryPoint::LateDispose() {
    Get<engine::SignalBus>()->TryUnsubscribe(_bootstrapped);
    Get<engine::SignalBus>()->TryUnsubscribe(_catLoaded);
}

void AppEntryPoint::AppBootstrappedHandler() {
    // The handler cannot await, so the task is left to run by itself.
    LoadGameScene().Forget();
}

engine::Task<void> AppEntryPoint::LoadGameScene() {
    engine::TaskCompletionSource<void> loaded;
    engine::SceneLoadOperation operation = engine::SceneManager::LoadScene(GAME_SCENE);
    // Bridges the callback to the coroutine: the captured copy completes the task awaited below.
    operation.OnCompleted([loaded]() mutable { loaded.TrySetResult(); });
    co_await loaded.GetTask();
    // Completion alone does not mean success, so the outcome is checked after the await.
    if (!operation.Succeeded()) {
        throw std::runtime_error("Loading the scene \"" + std::string(GAME_SCENE) +
                                 "\" failed: " + operation.Error());
    }
    engine::Log::Info("Scene \"{0}\" loaded", GAME_SCENE);
}

void AppEntryPoint::CatLoadedHandler() {
    Get<Navigation::Stack::StackNavigator>()->Pop();
}

}  // namespace game::Core::EntryPoint
