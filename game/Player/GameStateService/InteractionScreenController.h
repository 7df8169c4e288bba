#pragma once

#include <memory>

#include "engine/core/EventHandle.h"
#include "engine/core/TypeName.h"
#include "engine/di/IInitializable.h"
#include "engine/di/ILateDisposable.h"
#include "engine/di/Uses.h"
#include "game/Hud/UI/Root/Screens/InteractionScreen.h"
#include "game/Player/GameStateService/IStateSwitcher.h"

namespace game::GameStateService {

// The controller of the interaction screen: its exit leaves the interaction (DEFAULT, with the
// controller's name as the entry point). Made with the screen by its installer.
class InteractionScreenController final
    : public engine::Uses<UI::Root::Screens::InteractionScreen, IStateSwitcher>,
      public engine::IInitializable,
      public engine::ILateDisposable {
    ENGINE_TYPE_NAME(InteractionScreenController)

public:
    void Initialize() override;
    void LateDispose() override;

private:
    void HandleExit();

    engine::EventHandle _exit;
};

}  // namespace game::GameStateService
