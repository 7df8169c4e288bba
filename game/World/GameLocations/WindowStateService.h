/*
 * Shares one window state between those who watch it and those who set it. Readers get a read-only
 * view, and changes go through SetWindowState. The location service is an optional dependency, and
 * the subscription to it is held as a member so that it can be ended late in disposal.
 */
#pragma once

#include <memory>

#include "engine/core/TypeName.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/ILateDisposable.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "game/World/GameLocations/ILocationService.h"
#include "game/World/GameLocations/IWindowStateService.h"
#include "game/World/GameLocations/UnsetReactiveProperty.h"

namespace game::GameLocations {

// The bathroom window's state: CLOSED (silent) until its first assignment, set to CLOSED at every
// location value.
class WindowStateService final : public IWindowStateService,
                                 public engine::IInitializable,
                                 public engine::ILateDisposable,
                                 public engine::Uses<engine::Optional<ILocationService>> {
    ENGINE_TYPE_NAME(WindowStateService)

public:
    void Initialize() override;
    void LateDispose() override;

    const engine::IReadOnlyReactiveProperty<WindowState>& CurrentWindowState() const override {
        return _state.AsReadOnly();
    }
    // The first call is published even if it sets CLOSED, the value already held; after that,
    // repeating the current state tells observers nothing.
    void SetWindowState(WindowState state) override { _state.SetValue(state); }

private:
    UnsetReactiveProperty<WindowState> _state{WindowState::CLOSED};
    std::shared_ptr<engine::IDisposable> _locationSubscription;
};

}  // namespace game::GameLocations
