#pragma once

#include <memory>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/Player/CameraRelated/Services/IZoomCameraService.h"
#include "game/Player/CatInteractionService/ICatInteractionService.h"
#include "game/World/CatInteractableObjectsBase/BreakableCatInteractableObject.h"
#include "game/World/CatInteractableObjectsBase/InteractionZonePlace.h"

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
    : public engine::UsesMore<BreakableCatInteractableObject, CatInteractionService::ICatInteractionService,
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
    void Exit() override;
    void HandleJump();

    bool CanCancelInteraction() const noexcept { return _canCancelInteraction; }
    Locations::Street::TrampolineProp* Prop() const { return _trampolineProp.Get(); }
    // The running break wait and repair offer of HandleJump (tests await it).
    const engine::Task<>& BreakOffer() const noexcept { return RepairOffer(); }

    void Start() override;
    void OnDestroy() override;
    ENGINE_FIELDS(TrampolineCatInteractableObject);

protected:
    bool CanBeginVisit() override;
    // Zooms in and hands the cat to the trampoline interaction until the ride ends.
    engine::Task<> BeginVisit() override;
    void RepairedInVisit() override;

private:
    void EntryInteraction();
    void SetClickablesFollowInput(bool follow);

    engine::Ref<Locations::Street::TrampolineProp> _trampolineProp;
    engine::Ref<Cat::PropsInteraction::ClickableObject> _clickable;
    std::vector<engine::Ref<Cat::PropsInteraction::ClickableObject>> _availableClickableObjects;

    bool _canCancelInteraction = false;
    engine::EventHandle _clickHandle;
    engine::EventHandle _jumpHandle;
};

}  // namespace game::CatInteractableObjectsBase
