/*
 * Declares a place that the cat can enter and leave, joined to the zone events through which other
 * code can follow its visits. The base template is given the interaction, zone collector and
 * location services, while scene objects are held as engine Refs. Start and OnDestroy frame the
 * component's life, and Interact and Exit frame a visit. The flags and the location handle carry
 * state between these calls.
 */
#pragma once

#include <memory>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "game/CatInteractableObjectsBase/CatInteractableObject.h"
#include "game/CatInteractionService/ICatInteractionService.h"
#include "game/GameLocations/ILocationService.h"
#include "game/GameStateService/GameplayInteractionItems.h"
#include "game/GameStateService/IInteractionZone.h"
#include "game/GameStateService/IInteractionZoneCollector.h"

namespace engine {
// Forward declarations are enough for the Refs and the pointer getter below; a source file that
// calls into these types must include their full headers.
class Transform;
}
namespace game::Cat::PropsInteraction {
class ClickableObject;
}
namespace game::Locations::Street::Props {
class TrashContainer;
}

namespace game::CatInteractableObjectsBase {

// The street trash container's place: the cat dropped on it hides inside (the trash-container interaction)
// whatever its needs, and taps on the container close it over the cat. A location switch during a visit
// takes the container out of the zone collector.
class TrashContainerCatInteractableObject final
    : public CatInteractablePlace<CatInteractionService::ICatInteractionService,
                                  GameStateService::IInteractionZoneCollector,
                                  GameLocations::ILocationService>,
      public GameStateService::IInteractionZone {
    ENGINE_COMPONENT(TrashContainerCatInteractableObject)

public:
    // Spells out the class's qualified name as text, so renaming or moving the class means
    // changing this string too; the compiler will not notice a mismatch.
    static constexpr const char* ENTRY_POINT =
        "game::CatInteractableObjectsBase::TrashContainerCatInteractableObject";

    // The qualified call is not virtual, so it reaches the base's answer instead of recursing into
    // this override.
    Properties::ActivityType ActivityType() const override { return CatInteractableObject::ActivityType(); }
    // Hands out a reference to the member event, so the reference is valid only as long as this
    // component lives.
    engine::Event<GameStateService::IInteractionZone&,
                  std::shared_ptr<GameStateService::InteractionStateArgs>>&
    OnInteractionTriggered() override {
        return _onInteractionTriggered;
    }
    engine::Event<GameStateService::IInteractionZone&>& OnInteractionFinished() override {
        return _onInteractionFinished;
    }
    void Interact() override;
    void Exit() override;

    bool CanCancelInteraction() const noexcept { return _canCancelInteraction; }
    bool Registered() const noexcept { return _registered; }
    // The returned pointer carries no ownership.
    Locations::Street::Props::TrashContainer* Container() const { return _trashContainer.Get(); }

    void Start() override;
    void OnDestroy() override;
    ENGINE_FIELDS(TrashContainerCatInteractableObject);

private:
    engine::Task<> InteractAsync();
    void OnLocationLoadingStarted(const GameLocations::LocationSwitchData& data);
    void FinishInteraction();
    void SetClickablesFollowInput(bool follow);
    void UnsubscribeFromLocation();
    void Unregister();

    engine::Ref<engine::Transform> _insidePositionTransform;
    engine::Ref<engine::Transform> _animationPositionTransform;
    engine::Ref<Locations::Street::Props::TrashContainer> _trashContainer;
    std::vector<engine::Ref<Cat::PropsInteraction::ClickableObject>> _availableClickableObjects;
    std::vector<GameStateService::GameplayInteractionItems> _itemToDisable;
    std::vector<GameStateService::GameplayInteractionItems> _itemToEnable;

    // A newly built place reads as unregistered, outside a visit and not cancellable; the getters
    // above report the stored values without computing anything.
    bool _registered = false;
    bool _canCancelInteraction = false;
    bool _inVisit = false;
    engine::EventHandle _locationHandle;
    bool _locationSubscribed = false;
    // The arguments travel as a shared pointer, so a listener can keep them after the call
    // returns; the zone comes as a plain reference, which does not keep it alive.
    engine::Event<GameStateService::IInteractionZone&,
                  std::shared_ptr<GameStateService::InteractionStateArgs>>
        _onInteractionTriggered;
    engine::Event<GameStateService::IInteractionZone&> _onInteractionFinished;
};

}  // namespace game::CatInteractableObjectsBase
