/*
 * Runs the loading curtain from its first picture to its close. Initialize fills in the sprites
 * and shows the curtain, either at once or when the screen reports that it has loaded; the
 * location service's event later starts Hide, a coroutine that waits for the bar, pauses, fades
 * out and asks the navigator to close the screen. Two flags record which event handles are live,
 * so that each is removed once.
 */
#include "game/Hud/Screens/LoadingCurtainScreenController.h"

#include "engine/async/Wait.h"
#include "engine/async/WithCancellation.h"
#include "engine/core/Log.h"
#include "game/Hud/UI/Root/Screens/LoadingCurtainScreen/LoadingCurtainScreenModel.h"

namespace game::Screens {

using UI::Root::Screens::LoadingCurtainScreen;

void LoadingCurtainScreenController::Initialize() {
    _screen = engine::Ref<LoadingCurtainScreen>(Get<LoadingCurtainScreen>().get());
    LoadingCurtainScreen* screen = _screen.Get();
    if (!screen) {
        return;
    }
    LoadingScreenSpritesConfig& sprites = *Get<LoadingScreenSpritesConfig>();
    screen->SetBackground(sprites.GetBackground(screen->Placement()));
    screen->SetCatSprites(sprites.AnimationSprites());

    // Subscribed before the curtain is shown, so a location that finishes loading while the screen
    // has yet to wake is still noticed.
    _locationLoaded = Get<GameLocations::ILocationService>()->LocationLoaded().Add(
        this, &LoadingCurtainScreenController::HandleLocationLoaded);
    _listening = true;
    // A screen that has already woken is shown directly instead of waiting for its event.
    if (screen->HasWoken()) {
        ShowLoadingCurtain();
        return;
    }
    _screenLoaded = screen->OnScreenLoaded.Add(this, &LoadingCurtainScreenController::ShowLoadingCurtain);
    _waitingForScreen = true;
}

void LoadingCurtainScreenController::LateDispose() {
    if (_listening) {
        _listening = false;
        Get<GameLocations::ILocationService>()->LocationLoaded().Remove(_locationLoaded);
    }
    if (_waitingForScreen) {
        _waitingForScreen = false;
        if (LoadingCurtainScreen* screen = _screen.Get()) {
            screen->OnScreenLoaded.Remove(_screenLoaded);
        }
    }
}

// Once: the curtain is shown a single time.
void LoadingCurtainScreenController::ShowLoadingCurtain() {
    LoadingCurtainScreen* screen = _screen.Get();
    // Unsubscribes before showing, so a later OnScreenLoaded cannot start the animations again.
    // When called straight from Initialize there is no handle to remove.
    if (_waitingForScreen) {
        _waitingForScreen = false;
        if (screen) {
            screen->OnScreenLoaded.Remove(_screenLoaded);
        }
    }
    if (!screen) {
        return;
    }
    engine::Log::Info("Loading curtain: {0} shown", screen->Placement());
    screen->LaunchLoadingAnimation();
    screen->ChangeFadeLoadingScreen(1.0f, UI::Root::Screens::LoadingCurtainScreenModel::FADE_DURATION);
}

void LoadingCurtainScreenController::HandleLocationLoaded(GameLocations::LocationLoadingPlace) {
    Hide().Forget();
}

engine::Task<void> LoadingCurtainScreenController::Hide() {
    engine::CancellationToken token = Get<engine::Lifetime>()->Token();
    LoadingCurtainScreen* screen = _screen.Get();
    if (!screen) {
        co_return;
    }
    engine::Task<void> finishing = screen->FinishLoading();
    const engine::WaitStatus finished = co_await engine::WithCancellation(finishing, token).NoThrow();
    if (finished != engine::WaitStatus::Completed) {
        co_return;
    }
    // The pause and the fade-out take 0.125 s each, so the curtain is asked to close about 0.25 s
    // after the bar is done.
    const engine::WaitStatus waited = co_await engine::Delay(PAUSE_BEFORE_FADE, token).NoThrow();
    screen = _screen.Get();
    if (waited != engine::WaitStatus::Completed || !screen) {
        co_return;
    }
    engine::Ref<LoadingCurtainScreen> curtain = _screen;
    std::weak_ptr<Navigation::Stack::StackNavigator> navigator = Get<AlertNavigator>();
    // The callback captures a Ref and a weak pointer, not this: it may run after the controller is
    // gone, and it must not keep the navigator alive. If either has gone, there is nothing left to
    // close.
    screen->ChangeFadeLoadingScreen(0.0f, FADE_OUT_DURATION, [curtain, navigator] {
        const auto alerts = navigator.lock();
        if (LoadingCurtainScreen* shown = curtain.Get(); shown && alerts) {
            // The top screen normally; a screen pushed above it is left alone.
            engine::Log::Info("Loading curtain: {0} popped", shown->Placement());
            alerts->CreateCloseRequest(shown).Forget();
        }
    });
}

}  // namespace game::Screens
