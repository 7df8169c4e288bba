#pragma once

#include <string>

#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/di/Id.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "game/GameLocations/ILocationService.h"
#include "packages/navigation/Base/ContextDecorator.h"
#include "packages/navigation/Stack/StackScreen.h"

namespace game::UI::Root::Screens {

// The curtain over a location switch. Stand-in until the loading-curtain screen exists: a full-screen
// panel that fades in over 0.25 s when it appears and pops itself when the location has loaded.
class LoadingCurtainScreen final
    : public engine::Uses<GameLocations::ILocationService,
                          engine::Optional<engine::Id<std::string, "LOADING_CURTAIN/PLACEMENT">>>,
      public Navigation::Stack::StackScreen {
    ENGINE_COMPONENT(LoadingCurtainScreen)

public:
    static constexpr const char* PLACEMENT = "LOADING_CURTAIN/PLACEMENT";
    static constexpr float FADE_SECONDS = 0.25f;

    // The decorator that gives a new curtain the name of the location it covers ("BATHROOM"...).
    static Navigation::Base::ContextDecorator BindPlacement(std::string placement);

    // The location name bound for this curtain (empty without one).
    std::string Placement() const;

    void Construct();
    void OnAppear(const OnComplete& onComplete) override;
    void OnDestroy() override;
    ENGINE_FIELDS(LoadingCurtainScreen);

private:
    void HandleLocationLoaded(GameLocations::LocationLoadingPlace place);

    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    engine::EventHandle _loadedHandle;
    engine::Tween _fade;
    bool _subscribed = false;
};

}  // namespace game::UI::Root::Screens
