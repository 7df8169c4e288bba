#pragma once

#include <memory>

#include "engine/core/EventHandle.h"
#include "engine/core/TypeName.h"
#include "engine/di/Deps.h"
#include "engine/di/IInitializable.h"
#include "engine/di/ILateDisposable.h"
#include "game/GameStateService/IStateSwitcher.h"
#include "game/UI/Root/Screens/InteractionScreen.h"

namespace game::GameStateService {

// The controller of the interaction screen: its exit leaves the interaction (DEFAULT, with the
// controller's name as the entry point). Made with the screen by its installer.
class InteractionScreenController final : public engine::IInitializable, public engine::ILateDisposable {
    ENGINE_TYPE_NAME(InteractionScreenController)

public:
    using Inject = engine::Deps<UI::Root::Screens::InteractionScreen, IStateSwitcher>;
    InteractionScreenController(std::shared_ptr<UI::Root::Screens::InteractionScreen> screen,
                                std::shared_ptr<IStateSwitcher> stateSwitcher);

    void Initialize() override;
    void LateDispose() override;

private:
    void HandleExit();

    std::shared_ptr<UI::Root::Screens::InteractionScreen> _screen;
    std::shared_ptr<IStateSwitcher> _stateSwitcher;
    engine::EventHandle _exit;
};

}  // namespace game::GameStateService
