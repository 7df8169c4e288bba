/*
 * Joins a scene component to an interaction zone and names the services it needs: cat interaction,
 * zone collection and location. Interact and Exit drive a visit from outside, while the private
 * coroutine and handlers keep the flags that record how far it has got.
 */
#pragma once

#include <memory>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "game/Player/CatInteractionService/ICatInteractionService.h"
#include "game/World/CatInteractableObjectsBase/CatInteractableObject.h"
#include "game/World/CatInteractableObjectsBase/InteractionZonePlace.h"
#include "game/World/GameLocations/ILocationService.h"

namespace engine {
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
    : public engine::UsesMore<CatInteractableObject, CatInteractionService::ICatInteractionService,
                              GameStateService::IInteractionZoneCollector, GameLocations::ILocationService>,
      public InteractionZonePlace {
    ENGINE_COMPONENT(TrashContainerCatInteractableObject)

public:
    static constexpr const char* ENTRY_POINT =
        "game::CatInteractableObjectsBase::TrashContainerCatInteractableObject";

    // The qualified name matters: an unqualified call would call this override again without end.
    Properties::ActivityType ActivityType() const override { return CatInteractableObject::ActivityType(); }
    void Interact() override;
    void Exit() override;

    // Turns true when a visit starts with a live container and false in FinishInteraction. Exit
    // reads it but leaves it as it is.
    bool CanCancelInteraction() const noexcept { return _canCancelInteraction; }
    // Null when the container is unset or already destroyed.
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

    engine::Ref<engine::Transform> _insidePositionTransform;
    engine::Ref<engine::Transform> _animationPositionTransform;
    engine::Ref<Locations::Street::Props::TrashContainer> _trashContainer;
    // Optional, unlike the other three references; entries whose object is gone are skipped.
    std::vector<engine::Ref<Cat::PropsInteraction::ClickableObject>> _availableClickableObjects;

    bool _canCancelInteraction = false;
    // Set by InteractAsync and cleared only by Exit, so it stays true after the interaction itself
    // has finished.
    bool _inVisit = false;
    // Meaningful only while _locationSubscribed is true.
    engine::EventHandle _locationHandle;
    bool _locationSubscribed = false;
};

}  // namespace game::CatInteractableObjectsBase
