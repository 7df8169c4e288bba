#pragma once

#include <memory>
#include <unordered_map>

#include "engine/core/EventHandle.h"
#include "engine/core/TypeName.h"
#include "engine/di/IDisposable.h"
#include "engine/di/Uses.h"
#include "game/Player/GameStateService/IInteractionZoneCollector.h"
#include "game/Player/GameStateService/IStateSwitcher.h"

namespace game::GameStateService {

// The registered zones (each once): a trigger while in DEFAULT switches to INTERACTION with the zone's
// arguments; any later switch (the exit button, the zone's own finish, its unregistering, the
// collector's dispose) exits the zone.
class InteractionZoneCollector final : public engine::Uses<IStateSwitcher>,
                                       public IInteractionZoneCollector,
                                       public engine::IDisposable {
    ENGINE_TYPE_NAME(InteractionZoneCollector)

public:
    InteractionZoneCollector();
    ~InteractionZoneCollector() override;

    IInteractionZone* CurrentZone() const override { return _currentZone; }
    engine::ReactiveCommand<bool>& IsActiveZone() override { return _isActiveZone; }
    void Register(IInteractionZone& zone) override;
    void Unregister(IInteractionZone& zone) override;
    void Dispose() override;

private:
    struct Handles {
        engine::EventHandle triggered;
        engine::EventHandle finished;
    };
    void HandleTriggered(IInteractionZone& zone, std::shared_ptr<InteractionStateArgs> args);
    void HandleFinished(IInteractionZone& zone);
    void HandleStateExited(GameStateType type);

    std::unordered_map<IInteractionZone*, Handles> _zones;
    GameStateType _currentType = GameStateType::DEFAULT;
    IInteractionZone* _currentZone = nullptr;
    engine::ReactiveCommand<bool> _isActiveZone;
    engine::EventHandle _stateExited;
};

}  // namespace game::GameStateService
