#pragma once

#include <memory>

#include "engine/core/TypeName.h"
#include "engine/di/Deps.h"
#include "engine/di/IInitializable.h"
#include "engine/di/ILateDisposable.h"
#include "game/UI/Root/Screens/BootstrapScreen/BootstrapScreen.h"

namespace game::UI::Controllers {

// The empty controller of the bootstrap screen: made with the screen, initialised and disposed by the
// screen's container.
class BootstrapScreenController final : public engine::IInitializable, public engine::ILateDisposable {
    ENGINE_TYPE_NAME(BootstrapScreenController)

public:
    using Inject = engine::Deps<Root::Screens::BootstrapScreen>;
    explicit BootstrapScreenController(std::shared_ptr<Root::Screens::BootstrapScreen> bootstrapScreen)
        : _bootstrapScreen(std::move(bootstrapScreen)) {}

    void Initialize() override {}
    void LateDispose() override {}

private:
    std::shared_ptr<Root::Screens::BootstrapScreen> _bootstrapScreen;
};

}  // namespace game::UI::Controllers
