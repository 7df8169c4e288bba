/*
 * Runs one visit of the cat to a container, from the trigger to the cat's leaving. Interact starts
 * a coroutine that raises the triggered event, marks the container as occupied, lets the frame
 * end, then awaits the cat interaction service with the container's callbacks packed into one
 * argument. The interaction reports its end through FinishInteraction, while Exit cancels a visit
 * that has not finished. _inVisit and _canCancelInteraction, shared by these methods, decide
 * whether Exit has anything to cancel.
 */
#include "game/Locations/Street/Places/TrashContainerCatInteractableObject.h"

#include <utility>

#include "engine/async/Wait.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "game/Locations/Street/Props/TrashContainer.h"
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"
#include "game/Player/CatInteractionService/Arguments/TrashContainerInteractionArguments.h"
#include "game/Player/CatInteractionService/Interactions/TrashContainerInteraction.h"
#include "game/Player/GameStateService/InteractionStateArgs.h"
#include "game/World/GameLocations/LocationSwitchData.h"

namespace game::CatInteractableObjectsBase {

using Locations::Street::Props::TrashContainer;

void TrashContainerCatInteractableObject::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_insidePositionTransform), engine::Required);
    v(ENGINE_FIELD(_animationPositionTransform), engine::Required);
    v(ENGINE_FIELD(_trashContainer), engine::Required);
    v(ENGINE_FIELD(_availableClickableObjects));
    ZoneFields(v);
}

void TrashContainerCatInteractableObject::Start() {
    RegisterZone(*Get<GameStateService::IInteractionZoneCollector>());
}

void TrashContainerCatInteractableObject::Interact() {
    // The task is not awaited, so callers learn of the end from the finished event and not from
    // this call returning.
    InteractAsync().Forget();
}

engine::Task<> TrashContainerCatInteractableObject::InteractAsync() {
    TrashContainer* container = _trashContainer.Get();
    if (!container) {
        co_return;
    }
    // The callbacks below and the code after a co_await can run when either object is already
    // destroyed, so they hold Refs and test them instead of using this or the raw pointer.
    engine::Ref<TrashContainerCatInteractableObject> self(this);
    engine::Ref<TrashContainer> containerRef(container);
    _canCancelInteraction = true;
    // The subscription outlives a single visit. The flag keeps a second visit from adding the
    // handler again and overwriting the handle that Remove needs.
    if (!_locationSubscribed) {
        _locationHandle = Get<GameLocations::ILocationService>()->LocationLoadingStarted().Add(
            this, &TrashContainerCatInteractableObject::OnLocationLoadingStarted);
        _locationSubscribed = true;
    }
    _inVisit = true;
    // State args are built only when somebody listens. Their entry and exit actions form a pair:
    // the clickables stop following input on entry and follow it again on exit.
    if (!OnInteractionTriggered().Empty()) {
        auto args = NewStateArgs(ENTRY_POINT);
        args->OnEntryAction = [self] {
            if (self) {
                self->SetClickablesFollowInput(false);
            }
        };
        args->OnExitAction = [self] {
            if (self) {
                self->SetClickablesFollowInput(true);
            }
        };
        RaiseTriggered(std::move(args));
    }
    container->SetIsCatInside(true);
    co_await engine::EndOfFrame(DestroyToken());
    // Both objects are looked up again because the wait gave other code the chance to destroy
    // them.
    container = containerRef.Get();
    if (!self || !container) {
        co_return;
    }
    // The callbacks are told apart by position: open, finish, first close, full close. Each takes
    // nothing and returns nothing, so don't count on the compiler to catch a swapped pair.
    auto argument = std::make_shared<CatInteractionService::Arguments::TrashContainerInteractionArguments>(
        container->TrashContainerClicked(), _insidePositionTransform, _animationPositionTransform,
        [containerRef] {
            if (TrashContainer* c = containerRef.Get()) {
                c->OpenIfNeeded();
            }
        },
        [self] {
            if (self) {
                self->FinishInteraction();
            }
        },
        [containerRef] {
            if (TrashContainer* c = containerRef.Get()) {
                c->FirstCloseAnimation();
            }
        },
        [containerRef] {
            if (TrashContainer* c = containerRef.Get()) {
                c->FullCloseAnimation();
            }
        });
    auto arguments =
        std::make_shared<const std::vector<std::shared_ptr<CatInteractionService::IInteractionArgument>>>(
            std::vector<std::shared_ptr<CatInteractionService::IInteractionArgument>>{argument});
    engine::Log::Info("TrashContainerCatInteractableObject: the cat hides in the container");
    co_await Get<CatInteractionService::ICatInteractionService>()
        ->InteractAsync<CatInteractionService::Interactions::TrashContainerInteraction>(arguments);
    // Only the container's Ref is used after the await, so clearing the mark needs no live
    // component.
    if (TrashContainer* c = containerRef.Get()) {
        c->SetIsCatInside(false);
    }
}

void TrashContainerCatInteractableObject::OnLocationLoadingStarted(const GameLocations::LocationSwitchData&) {
    // Clears the subscription flag too, so OnDestroy later finds nothing left to remove from the
    // location event.
    UnsubscribeFromLocation();
    UnregisterZone(Get<GameStateService::IInteractionZoneCollector>());
}

void TrashContainerCatInteractableObject::SetClickablesFollowInput(bool follow) {
    for (const auto& clickable : _availableClickableObjects) {
        if (auto* object = clickable.Get()) {
            object->SetInputRelation(follow);
        }
    }
}

void TrashContainerCatInteractableObject::FinishInteraction() {
    // Cleared before the event is raised, so a listener that calls Exit in response does not
    // cancel an interaction that has already ended.
    _canCancelInteraction = false;
    RaiseFinished();
}

void TrashContainerCatInteractableObject::Exit() {
    // A second Exit in a row does nothing. After FinishInteraction the first Exit only ends the
    // visit; before it, Exit also cancels the running interaction.
    if (!_inVisit) {
        return;
    }
    _inVisit = false;
    if (_canCancelInteraction) {
        Get<CatInteractionService::ICatInteractionService>()->CancelInteraction();
    }
}

void TrashContainerCatInteractableObject::UnsubscribeFromLocation() {
    if (!_locationSubscribed) {
        return;
    }
    _locationSubscribed = false;
    // The location service is tested here because this also runs during teardown; the flag is
    // already cleared, so a null service just ends the matter.
    if (const auto& location = Get<GameLocations::ILocationService>()) {
        location->LocationLoadingStarted().Remove(_locationHandle);
    }
}

void TrashContainerCatInteractableObject::OnDestroy() {
    CatInteractableObject::OnDestroy();
    UnsubscribeFromLocation();
    UnregisterZone(Get<GameStateService::IInteractionZoneCollector>());
}

}  // namespace game::CatInteractableObjectsBase

ENGINE_REGISTER_COMPONENT(game::CatInteractableObjectsBase::TrashContainerCatInteractableObject);
