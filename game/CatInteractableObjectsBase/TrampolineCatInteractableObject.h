#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/CancellationTokenSource.h"
#include "engine/core/Event.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/CameraRelated/Services/IZoomCameraService.h"
#include "game/CatInteractableObjectsBase/BreakableCatInteractableObject.h"
#include "game/CatInteractableObjectsBase/InteractionZonePlace.h"
#include "game/CatInteractionService/ICatInteractionService.h"

namespace game::Cat::PropsInteraction {
class ClickableObject;
}

namespace game::Locations::Street {
class TrampolineProp;
}

namespace game::CatInteractableObjectsBase {

// The street trampoline's place: a tap or a drop starts the trampoline interaction, every high jump is a
// use, a break drops the cat through and offers the repair 2 s later. The wait and the offer belong to
// the visit and the place: leaving (or the place going) ends the wait, and an offer answered after the
// visit only repairs. Exit acts once per visit.
class TrampolineCatInteractableObject final
    : public BreakablePlace<CatInteractionService::ICatInteractionService,
                            CameraRelated::Services::IZoomCameraService,
                            GameStateService::IInteractionZoneCollector>,
      public InteractionZonePlace {
    ENGINE_COMPONENT(TrampolineCatInteractableObject)

public:
    static constexpr const char* ENTRY_POINT =
        "game::CatInteractableObjectsBase::TrampolineCatInteractableObject";
    static constexpr float BREAK_MODAL_DELAY = 2.0f;
    static const engine::Vector3 CAMERA_INTERACTION_OFFSET;

    BreakableObjectsService::BreakableObjectType BreakableType() const override {
        return BreakableObjectsService::BreakableObjectType::Trampoline;
    }
    const LimitKey& UsagesPerSessionKey() const override;
    const LimitKey& UsagesPerInteractionKey() const override;
    const LimitKey& RepairPriceKey() const override;
    std::string RepairTimerKey() const override { return "trampolineRepairTimer"; }
    void UpdateView() override;

    Properties::ActivityType ActivityType() const override { return CatInteractableObject::ActivityType(); }
    void Interact() override;
    void Exit() override;
    void OnClick();
    void HandleJump();

    bool InVisit() const noexcept { return _visit.has_value(); }
    bool CanCancelInteraction() const noexcept { return _canCancelInteraction; }
    Locations::Street::TrampolineProp* Prop() const { return _trampolineProp.Get(); }
    // The running break wait and repair offer of HandleJump (tests await it).
    const engine::Task<>& BreakOffer() const noexcept { return _breakOffer; }

    void Start() override;
    void OnDestroy() override;
    ENGINE_FIELDS(TrampolineCatInteractableObject);

private:
    engine::Task<> InteractAsync();
    engine::Task<> RunBreak(engine::CancellationToken visit);
    void EntryInteraction();
    void SetClickablesFollowInput(bool follow);

    engine::Ref<Locations::Street::TrampolineProp> _trampolineProp;
    engine::Ref<Cat::PropsInteraction::ClickableObject> _clickable;
    std::vector<engine::Ref<Cat::PropsInteraction::ClickableObject>> _availableClickableObjects;

    bool _canCancelInteraction = false;
    // Set from the entry to the exit of a visit; cancelled at its exit.
    std::optional<engine::CancellationTokenSource> _visit;
    engine::Task<> _breakOffer;
    engine::EventHandle _clickHandle;
    engine::EventHandle _jumpHandle;
};

}  // namespace game::CatInteractableObjectsBase
