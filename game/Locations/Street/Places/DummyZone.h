#pragma once

#include <memory>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/di/Id.h"
#include "engine/math/Vector3.h"
#include "game/Hud/UI/NavigatorsID/NavigatorsID.h"
#include "game/Locations/Street/DummyPivotType.h"
#include "game/Locations/Street/IDummyService.h"
#include "game/Player/CameraRelated/Services/IGameCameraScrollerService.h"
#include "game/Player/CameraRelated/Services/IOverlayRendererService.h"
#include "game/Player/CameraRelated/Services/IZoomCameraService.h"
#include "game/World/CatInteractableObjectsBase/CatInteractableObject.h"
#include "game/World/CatInteractableObjectsBase/InteractionZonePlace.h"
#include "game/World/GameLocations/IPathService.h"
#include "packages/navigation/Stack/StackNavigator.h"
#include "tsl/ordered_map.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace game {
class DummyControl;
}

namespace game::Cat::PropsInteraction {
class ClickableObject;
}

namespace game::Locations::Street {
class DummyPivot;
class OrbitDummy;
}  // namespace game::Locations::Street

namespace game::CatInteractableObjectsBase {

// The training dummy's place: a visit shows the dummy's handles and the interaction screen's dummy
// control, whose reset puts the dummy back into the pose it had when the place started; leaving saves
// the pose under the dummy's id. A pose saved earlier is restored at start (a handle type it lacks stays
// where it is). The reset handler is taken off the control it was put on, so a pooled screen never runs
// the handler of an earlier visit.
class DummyZone final
    : public engine::UsesMore<CatInteractableObject, CameraRelated::Services::IZoomCameraService,
                              GameStateService::IInteractionZoneCollector,
                              CameraRelated::Services::IGameCameraScrollerService,
                              CameraRelated::Services::IOverlayRendererService,
                              Locations::Street::IDummyService, GameLocations::IPathService,
                              engine::Id<Navigation::Stack::StackNavigator,
                                         Core::NavigatorUtils::NavigatorsID::GameScreensHorizontal>>,
      public InteractionZonePlace {
    ENGINE_COMPONENT(DummyZone)

public:
    static constexpr const char* ENTRY_POINT = "game::CatInteractableObjectsBase::DummyZone";

    Properties::ActivityType ActivityType() const override { return CatInteractableObject::ActivityType(); }
    void Interact() override;
    void Exit() override;
    void OnClick();
    void HandleResetClick();

    bool InVisit() const noexcept { return _inVisit; }
    bool IsReady() const noexcept { return _ready; }
    const std::string& DummyId() const noexcept { return _dummyId; }
    // The id is editor data; set before the place starts.
    void SetDummyId(std::string id) { _dummyId = std::move(id); }
    std::vector<Locations::Street::DummyPivot*> Pivots() const;
    Locations::Street::OrbitDummy* Orbit() const { return _orbitDummy.Get(); }

    void Start() override;
    void OnDestroy() override;
    ENGINE_FIELDS(DummyZone);

private:
    engine::Task<> Begin();
    engine::Task<> InteractAsync();
    void ResetCatPosition();
    void SubscribeReset();
    void UnsubscribeReset();

    std::string _dummyId;
    engine::Ref<engine::Transform> _cameraPoint;
    engine::Ref<Cat::PropsInteraction::ClickableObject> _clickableObject;
    engine::Ref<engine::Collider> _clickableCollider;
    std::vector<engine::Ref<Locations::Street::DummyPivot>> _dummyPivots;
    engine::Ref<Locations::Street::OrbitDummy> _orbitDummy;

    tsl::ordered_map<Locations::Street::DummyPivotType, engine::Vector3> _resetPivotPosition;
    engine::Ref<Cat::Cat> _cat;
    engine::Ref<DummyControl> _subscribedControl;
    std::shared_ptr<bool> _resetLive;
    bool _ready = false;
    bool _inVisit = false;
    engine::EventHandle _clickHandle;
};

}  // namespace game::CatInteractableObjectsBase
