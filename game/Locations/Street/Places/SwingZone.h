#pragma once

#include <memory>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "game/Care/Properties/IPropertiesProvider.h"
#include "game/Player/CameraRelated/Services/IGameCameraScrollerService.h"
#include "game/Player/CameraRelated/Services/IZoomCameraService.h"
#include "game/World/CatInteractableObjectsBase/BreakableCatInteractableObject.h"
#include "game/World/CatInteractableObjectsBase/InteractionZonePlace.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace game::Cat::PropsInteraction {
class ClickableObject;
}

namespace game::Locations::Street {
class SwingController;
}

// The street swing's place: switches the swing's ride on for a visit and off at its exit, counts the
// swing's circles as uses and offers the repair after the broken-swing animation. The interaction count
// is not reset at exit, so the per-visit limit counts circles across visits. Exit acts once per visit
// and gives +0.1 mood when the player pushed the seat; a repair answered after the visit only repairs.
namespace game::CatInteractableObjectsBase {

class SwingZone final
    : public engine::UsesMore<BreakableCatInteractableObject, CameraRelated::Services::IZoomCameraService,
                              GameStateService::IInteractionZoneCollector, Properties::IPropertiesProvider,
                              CameraRelated::Services::IGameCameraScrollerService>,
      public InteractionZonePlace {
    ENGINE_COMPONENT(SwingZone)

public:
    static constexpr const char* ENTRY_POINT = "game::CatInteractableObjectsBase::SwingZone";
    static constexpr float MOOD_DIFF = 0.1f;

    BreakableObjectsService::BreakableObjectType BreakableType() const override {
        return BreakableObjectsService::BreakableObjectType::Swing;
    }
    const LimitKey& UsagesPerSessionKey() const override;
    const LimitKey& UsagesPerInteractionKey() const override;
    const LimitKey& RepairPriceKey() const override;
    std::string RepairTimerKey() const override { return "swingRepairTimer"; }
    void UpdateView() override;

    Properties::ActivityType ActivityType() const override { return CatInteractableObject::ActivityType(); }
    void Exit() override;
    bool HandleCircle();
    void HandleBrokenSwing();

    Locations::Street::SwingController* Controller() const { return _swingController.Get(); }
    // The running repair offer of HandleBrokenSwing (tests await it).
    const engine::Task<>& BrokenOffer() const noexcept { return RepairOffer(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    ENGINE_FIELDS(SwingZone);

protected:
    // Needs the swing with its cat.
    bool CanBeginVisit() override;
    // Zooms in and switches the swing's ride on.
    engine::Task<> BeginVisit() override;
    void RepairedInVisit() override;

private:
    engine::Ref<engine::Transform> _cameraPoint;
    engine::Ref<Cat::PropsInteraction::ClickableObject> _clickableObject;
    engine::Ref<Locations::Street::SwingController> _swingController;
    engine::Ref<engine::Collider> _clickableZoneCollider;

    engine::EventHandle _clickHandle;
    engine::EventHandle _brokenHandle;
};

}  // namespace game::CatInteractableObjectsBase
