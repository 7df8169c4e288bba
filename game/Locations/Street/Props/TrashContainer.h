#pragma once

#include <string>

#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/di/Uses.h"
#include "engine/tween/Sequence.h"
#include "game/World/InteractableObjectsBase/IObjectsRestoreService.h"
#include "game/World/InteractableObjectsBase/InteractableObject.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace game::Cat::PropsInteraction {
class ClickableObject;
}

namespace game::Locations::Street::Props {

// The street's trash bin with its lid. A tap opens or shuts the lid (while the cat hides inside, the lid
// stays and only TrashContainerClicked is raised). Trash let go over the bin flies in through the lid and
// is gone: registered with the restore service under its id until its restore time, its saved pose
// dropped. Other props let go over it get the bin's effect, as any emitter gives it.
//
// The trash-container place drives a hiding in this order:
//   entry:  SetIsCatInside(true), a handler added to TrashContainerClicked(), then OpenIfNeeded();
//   first tap while inside:  FirstCloseAnimation();
//   second tap while inside: FullCloseAnimation() (the lid opens again 1 s later);
//   end:    the handler removed, SetIsCatInside(false).
class TrashContainer final : public engine::UsesMore<InteractableObjectsBase::InteractableObject,
                                                     ObjectsRestore::IObjectsRestoreService> {
public:
    ENGINE_COMPONENT(TrashContainer)
    ENGINE_FIELDS(TrashContainer);

    static constexpr float CAT_INSIDE_ANIMATION_DURATION = 1.0f;
    static constexpr const char* CAT_INSIDE_ANIMATION_TRIGGER = "CatInside";
    static constexpr const char* CAT_OPEN_ANIMATION_TRIGGER = "Open";
    static constexpr const char* CAT_INTERACTION_ANIMATION_TRIGGER = "CatInteraction";
    static constexpr const char* OPEN_TRIGGER = "Open";
    static constexpr const char* CLOSE_TRIGGER = "Close";
    static constexpr float FLY_UP_SECONDS = 0.5f;
    static constexpr float FLY_IN_SECONDS = 0.2f;

    // Opens a closed lid and says so; an open lid stays and gives false.
    bool OpenIfNeeded();
    // The lid half closes on the cat ("CatInteraction").
    void FirstCloseAnimation();
    // The lid shuts on the cat ("CatInside") and opens again ("Open") 1 s later, unless the bin is gone.
    void FullCloseAnimation();
    // Sets a lid trigger, unless the bin is gone.
    void SetAnimationTrigger(const std::string& trigger);

    bool IsCatInside() const noexcept { return _isCatInside; }
    void SetIsCatInside(bool value) noexcept { _isCatInside = value; }
    // Raised at every accepted tap (not during a trash flight).
    engine::Event<>& TrashContainerClicked() noexcept { return _trashContainerClicked; }
    bool IsOpen() const noexcept { return _isOpen; }
    bool InteractionInProgress() const noexcept { return _interactionInProgress; }

    // Trash always; other props when the bin's effect applies to them.
    bool IsInteractable(const InteractableObjectsBase::StatableObject& object) const override;
    void Interact(InteractableObjectsBase::StatableObject& object) override;
    void HandleClick();

    void Start() override;
    void OnDestroy() override;

private:
    void Toggle();
    engine::Task<> TrashFlight(engine::Ref<InteractableObjectsBase::StatableObject> item);
    engine::Task<> OpenAfterCatInside();

    engine::Ref<engine::Animator> _animator;
    engine::Ref<Cat::PropsInteraction::ClickableObject> _clickable;
    engine::Ref<engine::Transform> _trashFlyPoint;
    engine::Ref<engine::Transform> _insideContainerPoint;
    bool _isOpen = false;
    bool _interactionInProgress = false;
    bool _isDestroyed = false;
    engine::Sequence _sequence;
    engine::EventHandle _click;
    bool _isCatInside = false;
    engine::Event<> _trashContainerClicked;
};

}  // namespace game::Locations::Street::Props
