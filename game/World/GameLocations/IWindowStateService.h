#pragma once

#include "engine/rx/IReadOnlyReactiveProperty.h"
#include "game/World/GameLocations/WindowState.h"

namespace game::GameLocations {

// Whether the bathroom window is open; reset to CLOSED at every location value.
class IWindowStateService {
public:
    virtual ~IWindowStateService() = default;
    // Silent until the first location value; then a subscriber gets the current state at once.
    virtual const engine::IReadOnlyReactiveProperty<WindowState>& CurrentWindowState() const = 0;
    virtual void SetWindowState(WindowState state) = 0;
};

}  // namespace game::GameLocations
