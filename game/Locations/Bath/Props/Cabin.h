/*
 * Declares a cabin component whose door flag, man and click gate are shared by its door, rage and
 * paper coroutines. Outside code reads the door flag as a reactive property and offers a roll by
 * calling IsInteractable and then Interact; the gate `_canInteract` is down while a coroutine
 * moves the doors. Without the optional reward service the cabin still works, with neither
 * cooldown nor prize.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/assets/TemplateName.h"
#include "engine/async/Task.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/di/Id.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/Locations/Bath/Common/ICabinStateHandler.h"
#include "game/Locations/Bath/Common/IToiletService.h"
#include "game/Monetisation/Customization/CustomizationService.h"
#include "game/Monetisation/ObjectiveRewardSystem/IRewardService.h"
#include "game/Player/CameraRelated/Services/ICollectableObjectMovementService.h"
#include "game/Player/Cat/Services/ICatAnimationService.h"
#include "game/Player/Cat/Services/ISpawnCatService.h"
#include "game/Player/InputRelated/IInputStateService.h"
#include "game/World/InteractableObjectsBase/IObjectsRestoreService.h"
#include "game/World/InteractableObjectsBase/InteractableObject.h"
#include "packages/navigation/Stack/StackNavigator.h"

namespace engine {
class DiContainer;
class Transform;
}  // namespace engine
namespace game::Cat {
class Cat;
}
namespace game::Cat::PropsInteraction {
class ClickableObject;
}
namespace game::Customization {
class ICustomizable;
}

namespace game::Locations::Bath::Props {

class ManInCabin;

// A toilet cabin with two swing doors. Without the man its toilet is usable while the doors are open; with
// him a click opens the doors, he rages, the cat is scared and the doors shut; a clean roll pleases him and
// gives the ManOnToilet prize.
class Cabin final
    : public engine::UsesMore<
          InteractableObjectsBase::InteractableObject, Common::IToiletService, Cat::ICatAnimationService,
          ObjectsRestore::IObjectsRestoreService, Cat::ISpawnCatService, InputRelated::IInputStateService,
          engine::Optional<CameraRelated::Services::ICollectableObjectMovementService>,
          engine::Optional<Customization::ICustomizationService>, engine::Optional<engine::DiContainer>,
          engine::Optional<ObjectiveRewardSystem::IRewardService>,
          engine::Optional<engine::Id<Navigation::Stack::StackNavigator, "RootHorizontalStackNavigator">>>,
      public Common::ICabinStateHandler {
public:
    ENGINE_COMPONENT(Cabin)
    ENGINE_FIELDS(Cabin);

    static constexpr float DOOR_SECONDS = 0.5f;
    // Twice DOOR_SECONDS, so a roll that sets off with the doors lands after they have opened.
    static constexpr float PAPER_SECONDS = 1.0f;
    static constexpr float OPEN_SCALE_X = 0.6f;

    // Inside Cabin this name hides the class ManInCabin, so the type is written Props::ManInCabin.
    bool ManInCabin() const override { return _manInCabin; }
    const engine::IReadOnlyReactiveProperty<bool>& IsClosed() const override { return _closed.AsReadOnly(); }
    bool IsInteractable(const InteractableObjectsBase::StatableObject& object) const override;
    void Interact(InteractableObjectsBase::StatableObject& object) override;

    // Moves the doors out of the pose `isClose` names (the current closed state); `_closed` flips at the end.
    void DoorsInteraction(bool isClose);
    // The prize of the man was given and its cooldown still runs.
    bool PlayerGotPrize() const;
    // False during a door move, after the prize, and from the start when a cooldown runs and the
    // man may be drawn for this cabin.
    bool CanInteract() const noexcept { return _canInteract; }
    Props::ManInCabin* Man() const { return _man.Get(); }

    void Start() override;
    void OnDestroy() override;

private:
    engine::Task<> StartAsync();
    void OnDoorClick();
    engine::Task<> DoorClick();
    engine::Task<> ChangeDoorState();
    void ChangeToiletState();
    void ManInCabinSetup();
    engine::Task<> RageInteraction();
    // Takes the Ref by value: the coroutine outlives the call, and the roll may be destroyed while
    // it is suspended.
    engine::Task<> PaperInteraction(engine::Ref<InteractableObjectsBase::StatableObject> paper);
    void GetReward();
    void MovePrizeToInventory(Customization::ICustomizable& item);
    void TryProcessObject(const InteractableObjectsBase::StatableObject& prop);
    bool CoolDown() const;
    void BlockInput();
    void RestoreInput();

    engine::TemplateName _manPrefab;
    engine::TemplateName _prizePrefab;
    engine::Ref<engine::Transform> _manSpawnPoint;
    engine::Ref<engine::Transform> _toiletPaperPoint;
    engine::Ref<Cat::PropsInteraction::ClickableObject> _leftDoor;
    engine::Ref<Cat::PropsInteraction::ClickableObject> _rightDoor;
    engine::Ref<InteractableObjectsBase::InteractableObject> _toilet;
    // False keeps the cabin out of the draw: it does not ask the toilet service and opens even in
    // the cooldown.
    bool _manCanBeInCabin = true;

    engine::Sequence _sequence;
    engine::Tween _paperTween;
    bool _canInteract = true;
    // Decides the course of a visit; it can be true while `_man` is null.
    bool _manInCabin = false;
    engine::Ref<Props::ManInCabin> _man;
    // Starts shut and flips when a door sequence completes, so during a swing it still holds the
    // old state.
    engine::ReactiveProperty<bool> _closed{true};
    engine::Ref<Cat::Cat> _cat;
    // True between BlockInput and RestoreInput; OnDestroy reads it so as not to touch an input
    // lock the cabin does not hold.
    bool _inputBlocked = false;
    engine::EventHandle _leftClick;
    engine::EventHandle _rightClick;
};

}  // namespace game::Locations::Bath::Props
