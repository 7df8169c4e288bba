/*
 * Shows a panel that fades in and closes itself once a location has loaded. Construct subscribes
 * to LocationLoaded, OnAppear starts the fade and passes on onComplete, and the event's handler
 * pops the screen. OnDestroy ends both the fade and the subscription.
 */
#include "game/GameLocations/StandIns/LoadingCurtainScreen.h"

#include <memory>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/di/ComponentInjector.h"
#include "engine/di/DiContainer.h"
#include "engine/json/FieldVisitor.h"
#include "engine/tween/Tweens.h"
#include "packages/navigation/Stack/StackNavigator.h"

namespace game::UI::Root::Screens {

Navigation::Base::ContextDecorator LoadingCurtainScreen::BindPlacement(std::string placement) {
    // The lambda owns its copy of the string, so it can run after the caller's is gone. The id
    // must match the one Placement asks for.
    return [placement = std::move(placement)](engine::DiContainer& container) {
        container.BindInstance(std::make_shared<std::string>(placement)).WithId(PLACEMENT);
    };
}

std::string LoadingCurtainScreen::Placement() const {
    const auto& placement = Get<engine::Optional<engine::Id<std::string, "LOADING_CURTAIN/PLACEMENT">>>();
    // The binding is optional: a screen opened without BindPlacement gets an empty placement.
    return placement ? *placement : std::string();
}

void LoadingCurtainScreen::Construct() {
    _loadedHandle = Get<GameLocations::ILocationService>()->LocationLoaded().Add(
        this, &LoadingCurtainScreen::HandleLocationLoaded);
    _subscribed = true;
}

void LoadingCurtainScreen::OnAppear(const OnComplete& onComplete) {
    engine::Log::Info("LoadingCurtainScreen: {0} (stand-in, a plain panel)", Placement());
    engine::ui::CanvasGroup* group = _canvasGroup.Get();
    // With nothing to fade, the base class takes over the appearance along with onComplete.
    if (!group) {
        StackScreen::OnAppear(onComplete);
        return;
    }
    group->SetAlpha(0.0f);
    // The lambdas hold the raw group pointer, so the tween must not outlive it; OnDestroy kills
    // it.
    _fade = engine::Tweens::To([group] { return group->Alpha(); },
                               [group](float alpha) { group->SetAlpha(alpha); }, 1.0f, FADE_SECONDS)
                .OnComplete(onComplete);
}

void LoadingCurtainScreen::HandleLocationLoaded(GameLocations::LocationLoadingPlace) {
    Navigation::Stack::StackNavigator* navigator = Navigator();
    // Pop acts on the top of the stack, so without this check another screen could be closed
    // instead.
    if (navigator && navigator->Current() == this) {
        navigator->Pop();
    }
}

void LoadingCurtainScreen::OnDestroy() {
    _fade.Kill(false);
    // The flag is false if Construct never ran, so an unset handle is not removed.
    if (_subscribed && Get<GameLocations::ILocationService>()) {
        Get<GameLocations::ILocationService>()->LocationLoaded().Remove(_loadedHandle);
        _subscribed = false;
    }
}

void LoadingCurtainScreen::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_canvasGroup));
}

}  // namespace game::UI::Root::Screens

ENGINE_REGISTER_COMPONENT(game::UI::Root::Screens::LoadingCurtainScreen);
