#pragma once

#include <memory>

#include "engine/core/TypeName.h"
#include "engine/di/IInitializable.h"
#include "engine/di/ILateDisposable.h"
#include "engine/di/Uses.h"
#include "game/Hud/UI/Root/Screens/BootstrapScreen/BootstrapScreen.h"

namespace game::UI::Controllers {

// The empty controller of the bootstrap screen: made with the screen, initialised and disposed by the
// screen's container.
class BootstrapScreenController final : public engine::IInitializable,
                                        public engine::ILateDisposable,
                                        public engine::Uses<Root::Screens::BootstrapScreen> {
    ENGINE_TYPE_NAME(BootstrapScreenController)

public:
    void Initialize() override {}
    void LateDispose() override {}
};

}  // namespace game::UI::Controllers
