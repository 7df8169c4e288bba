#pragma once

#include "engine/rx/IReadOnlyReactiveProperty.h"
#include "game/Cat/PropsInteraction/StandIns/WindowState.h"

namespace game::Cat::PropsInteraction {

// The bathroom window's state; the rigidbody connector refuses presses while it is open.
class IWindowStateService {
public:
    virtual ~IWindowStateService() = default;
    virtual const engine::IReadOnlyReactiveProperty<WindowState>& CurrentWindowState() const = 0;
};

}  // namespace game::Cat::PropsInteraction
