#pragma once

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "game/Player/GameStateService/GameplayInteractionItems.h"
#include "game/Player/GameStateService/IInteractionZone.h"
#include "game/Player/GameStateService/IInteractionZoneCollector.h"
#include "game/Player/GameStateService/InteractionStateArgs.h"

namespace engine {
class FieldVisitor;
}

namespace game::CatInteractableObjectsBase {

// The zone half of a place that takes the cat over: its two events, the gameplay items its interaction
// state hides and shows (the fields "_itemToDisable" and "_itemToEnable"), and its registration with the
// zone collector. The place still says its activity type and how Exit ends its visit.
class InteractionZonePlace : public GameStateService::IInteractionZone {
public:
    engine::Event<GameStateService::IInteractionZone&,
                  std::shared_ptr<GameStateService::InteractionStateArgs>>&
    OnInteractionTriggered() override {
        return _onInteractionTriggered;
    }
    engine::Event<GameStateService::IInteractionZone&>& OnInteractionFinished() override {
        return _onInteractionFinished;
    }
    bool Registered() const noexcept { return _registered; }

protected:
    void RegisterZone(GameStateService::IInteractionZoneCollector& collector);
    // Idempotent; a collector already gone (null) is skipped.
    void UnregisterZone(const std::shared_ptr<GameStateService::IInteractionZoneCollector>& collector);
    // The interaction state of a visit entered at `entryPoint`, with the place's items.
    std::shared_ptr<GameStateService::InteractionStateArgs> NewStateArgs(const char* entryPoint) const;
    void RaiseTriggered(std::shared_ptr<GameStateService::InteractionStateArgs> args);
    void RaiseFinished();
    void ZoneFields(engine::FieldVisitor& v);

private:
    std::vector<GameStateService::GameplayInteractionItems> _itemToDisable;
    std::vector<GameStateService::GameplayInteractionItems> _itemToEnable;
    bool _registered = false;
    engine::Event<GameStateService::IInteractionZone&,
                  std::shared_ptr<GameStateService::InteractionStateArgs>>
        _onInteractionTriggered;
    engine::Event<GameStateService::IInteractionZone&> _onInteractionFinished;
};

}  // namespace game::CatInteractableObjectsBase
