#pragma once

#include <memory>
#include <optional>

#include "engine/async/Task.h"
#include "engine/core/CancellationTokenSource.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Ref.h"
#include "engine/di/Id.h"
#include "engine/di/Uses.h"
#include "game/Hud/UI/Root/Screens/InteractionScreen.h"
#include "game/Hud/UI/Root/Screens/MainScreen.h"
#include "game/Player/CameraRelated/Services/IGameCameraScrollerService.h"
#include "game/Player/Cat/Cat.h"
#include "game/Player/Cat/Services/ISpawnCatService.h"
#include "game/Player/GameStateService/InteractionStateArgs.h"
#include "game/Player/GameStateService/States/BaseGameplayState.h"

namespace game::GameStateService::States::Interaction {

// The cat is busy in a place. Entry (once the cat exists): the cat's interaction request, the camera
// scroll stopped, "Interaction start by:<entry point>" logged, the main screen's ManualActivation set,
// InteractionScreen pushed, the items to disable switched off and those to enable on, the entry action.
// Exit: the cat's reset request, the screen popped at once, then after ExitDelay the exit action and the
// disabled items back on. When the current screen is not the main screen at entry its flag is skipped
// with a warning.
class InteractionZoneState final
    : public engine::Uses<InputRelated::InputStateService, CameraRelated::Services::ICameraStateService,
                          engine::Id<Navigation::Stack::StackNavigator, "GameHorizontalStackNavigator">,
                          engine::Id<Navigation::Stack::StackNavigator, "GameVericalStackNavigator">,
                          Cat::ISpawnCatService, CameraRelated::Services::IGameCameraScrollerService>,
      public BaseGameplayState {
public:
    GAME_STATE(InteractionZoneState)

    InteractionZoneState();

    using BaseGameplayState::OnEntry;
    void OnEntry() override;
    engine::Task<> OnExit() override;
    // Cuts a pending exit delay short (the exit then skips its action and items) and ends the entry.
    void Dispose() override;

    UI::Root::Screens::InteractionScreen* InteractionScreen() const { return _interactionScreen.Get(); }

private:
    engine::Task<> Enter(std::shared_ptr<InteractionStateArgs> entryArgs, engine::CancellationToken token);
    void SwitchItem(GameplayInteractionItems item, bool status);

    std::shared_ptr<InteractionStateArgs> _interactionArgs;
    std::optional<engine::CancellationTokenSource> _cancellationTokenSource;
    engine::Ref<UI::Root::Screens::InteractionScreen> _interactionScreen;
    engine::Ref<Cat::Cat> _cat;
    engine::Ref<UI::Root::Screens::MainScreen> _mainScreen;
    engine::Lifetime _lifetime;  // ended by Dispose, else first of all at destruction
};

}  // namespace game::GameStateService::States::Interaction
