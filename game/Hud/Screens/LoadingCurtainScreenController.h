#pragma once

#include "engine/async/Task.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/di/IInitializable.h"
#include "engine/di/ILateDisposable.h"
#include "engine/di/Id.h"
#include "engine/di/Uses.h"
#include "game/Hud/Screens/LoadingScreenSpritesConfig.h"
#include "game/Hud/UI/NavigatorsID/NavigatorsID.h"
#include "game/Hud/UI/Root/Screens/LoadingCurtainScreen/LoadingCurtainScreen.h"
#include "game/World/GameLocations/ILocationService.h"
#include "packages/navigation/Stack/StackNavigator.h"

namespace game::Screens {

// The loading curtain's logic: the destination's background and the cat's frames; the fade-in with the
// animations once the curtain has woken; on LocationLoaded the bar fills, a short pause, the fade-out,
// and the curtain closes (at once when it is the alert navigator's top screen, else when it becomes it).
class LoadingCurtainScreenController final
    : public engine::Uses<UI::Root::Screens::LoadingCurtainScreen, GameLocations::ILocationService,
                          engine::Id<Navigation::Stack::StackNavigator,
                                     Core::NavigatorUtils::NavigatorsID::GameHorizontalAlertNavigator>,
                          LoadingScreenSpritesConfig, engine::Lifetime>,
      public engine::IInitializable,
      public engine::ILateDisposable {
    ENGINE_TYPE_NAME(LoadingCurtainScreenController)

public:
    using AlertNavigator = engine::Id<Navigation::Stack::StackNavigator,
                                      Core::NavigatorUtils::NavigatorsID::GameHorizontalAlertNavigator>;
    static constexpr float PAUSE_BEFORE_FADE = 0.125f;
    static constexpr float FADE_OUT_DURATION = 0.125f;

    void Initialize() override;
    void LateDispose() override;

    void ShowLoadingCurtain();
    void HandleLocationLoaded(GameLocations::LocationLoadingPlace place);

private:
    engine::Task<void> Hide();
    void Close();

    engine::Ref<UI::Root::Screens::LoadingCurtainScreen> _screen;
    engine::EventHandle _screenLoaded;
    engine::EventHandle _locationLoaded;
    bool _waitingForScreen = false;
    bool _listening = false;
};

}  // namespace game::Screens
