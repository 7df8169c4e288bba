#pragma once

#include <memory>

#include "game/Hud/UI/Components/HeaderComponent/HeaderSetup.h"

namespace game::UI::Components::HeaderComponent {

// A screen that chooses the header's setup while it is the current game screen. It may return a new
// record on every call; the header asks at every selection.
class IHeaderSetupProvider {
public:
    virtual ~IHeaderSetupProvider() = default;
    virtual std::shared_ptr<HeaderComponent::HeaderSetup> HeaderSetup() = 0;
};

}  // namespace game::UI::Components::HeaderComponent
