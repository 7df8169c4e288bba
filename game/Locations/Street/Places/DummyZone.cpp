/*
 * Runs the visit in which the player turns and poses a dummy. Begin() waits for the cat, notes
 * where the pivots stand, puts back the saved pose and only then lets visits start. A visit zooms
 * in, gives the pivots to the dummy service and switches on the orbit and the pivot objects;
 * Exit() takes these steps back and saves the pose. The reset button works between the visit's
 * entry and exit actions and returns the dummy to the noted positions. _ready and _inVisit guard
 * the order: no visit before the setup is done, and no second one while the first runs.
 */
#include "game/Locations/Street/Places/DummyZone.h"

#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "game/Hud/UI/Components/DummyControl/DummyControl.h"
#include "game/Hud/UI/Root/Screens/InteractionScreen.h"
#include "game/Locations/Street/DummyPivot.h"
#include "game/Locations/Street/OrbitDummy.h"
#include "game/Player/Cat/Cat.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatInteractionRequest.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatResetStateRequest.h"
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"
#include "game/Player/GameStateService/InteractionStateArgs.h"

namespace game::CatInteractableObjectsBase {

using Locations::Street::DummyPivot;
using Locations::Street::IDummyService;
using GameNavigator =
    engine::Id<Navigation::Stack::StackNavigator, Core::NavigatorUtils::NavigatorsID::GameScreensHorizontal>;

void DummyZone::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_dummyId));
    v(ENGINE_FIELD(_cameraPoint), engine::Required);
    v(ENGINE_FIELD(_clickableObject));
    v(ENGINE_FIELD(_clickableCollider));
    v(ENGINE_FIELD(_dummyPivots));
    v(ENGINE_FIELD(_orbitDummy), engine::Required);
    ZoneFields(v);
}

// Leaves out Refs that are empty or whose pivot is gone. The raw pointers are meant for use at
// once, so callers ask again each time instead of keeping the list.
std::vector<DummyPivot*> DummyZone::Pivots() const {
    std::vector<DummyPivot*> pivots;
    for (const auto& ref : _dummyPivots) {
        if (DummyPivot* pivot = ref.Get()) {
            pivots.push_back(pivot);
        }
    }
    return pivots;
}

void DummyZone::Start() {
    Begin().Forget();
}

engine::Task<> DummyZone::Begin() {
    // The wait is tied to this object's life through its destroy token. Until the cat arrives the
    // zone is not registered and has no click handler.
    Cat::Cat* cat = co_await SpawnCat().GetCatAsync(DestroyToken());
    _cat = cat;
    RegisterZone(*Get<GameStateService::IInteractionZoneCollector>());
    if (auto* clickable = _clickableObject.Get()) {
        _clickHandle = clickable->OnClick().Add(this, &DummyZone::OnClick);
    }
    // Must come before the saved pose is applied below, or a reset would return to the last saved
    // pose instead of the scene's own. The map is keyed by pivot type, so of two pivots with the
    // same type the later one's position stays.
    for (DummyPivot* pivot : Pivots()) {
        if (engine::Transform* connector = pivot->ConnectorTransform()) {
            _resetPivotPosition[pivot->PivotType()] = connector->Position();
        }
    }
    auto& dummies = *Get<IDummyService>();
    if (dummies.CheckDummySaving(_dummyId)) {
        // Angles and positions are looked up one by one; a part without a saved value keeps its
        // place from the scene.
        if (const auto angles = dummies.GetDummySavingOrbitEulerAngle(_dummyId)) {
            if (auto* orbit = _orbitDummy.Get()) {
                orbit->GetTransform().SetEulerAngles(*angles);
            }
        }
        for (DummyPivot* pivot : Pivots()) {
            if (const auto position = dummies.GetDummySavingPivotPosition(_dummyId, pivot->PivotType())) {
                pivot->SetPosition(*position);
            }
        }
    }
    // Set last, so that a click during the setup cannot open a visit whose pose is about to be
    // overwritten.
    _ready = true;
}

void DummyZone::OnDestroy() {
    // The reset button lives on the screen and may outlast this zone, so its handler goes first.
    UnsubscribeReset();
    CatInteractableObject::OnDestroy();
    if (auto* clickable = _clickableObject.Get()) {
        clickable->OnClick().Remove(_clickHandle);
    }
    UnregisterZone(Get<GameStateService::IInteractionZoneCollector>());
}

void DummyZone::OnClick() {
    if (!_ready || _inVisit) {
        return;
    }
    if (CheckPossibilityInteraction()) {
        ResetCatPosition();
        Interact();
    }
}

// Moves the cat to the path near the camera point before a clicked visit. Without a cat or a
// camera point nothing changes.
void DummyZone::ResetCatPosition() {
    Cat::Cat* cat = _cat.Get();
    const engine::Transform* point = _cameraPoint.Get();
    if (!cat || !point) {
        return;
    }
    cat->StateChangeRequest(Cat::CatResetStateRequest(true));
    cat->GetTransform().SetPosition(point->Position());
    engine::Vector3 onPath = Get<GameLocations::IPathService>()->GetPositionOnPath(point->Position());
    // The path point is found from the camera point, and its height is dropped: a result of (4,
    // 1.5, 2) puts the cat at (4, 0, 2).
    onPath.y = 0.0f;
    cat->GetTransform().SetPosition(onPath);
}

void DummyZone::Interact() {
    InteractAsync().Forget();
}

engine::Task<> DummyZone::InteractAsync() {
    const bool allowed = co_await CheckPossibilityInteractAndCatRollback();
    // Checked after the wait because things may have changed meanwhile: when two calls wait
    // together, the first to go on sets _inVisit and the second stops here.
    if (!allowed || _inVisit || !_ready) {
        co_return;
    }
    _inVisit = true;
    if (Cat::Cat* cat = _cat.Get()) {
        cat->StateChangeRequest(Cat::CatInteractionRequest());
    }
    Get<CameraRelated::Services::IGameCameraScrollerService>()->PointerUp();
    if (const engine::Transform* point = _cameraPoint.Get()) {
        Get<CameraRelated::Services::IZoomCameraService>()
            ->Zoom(point->Position(), 0.0f, engine::Ease::Linear, true)
            .Forget();
    }
    Get<CameraRelated::Services::IOverlayRendererService>()->SetOverlayCameraState(true);
    Get<IDummyService>()->AddCurrentDummyPivots(Pivots());
    if (engine::Collider* collider = _clickableCollider.Get()) {
        // Off for the length of the visit; Exit() turns it on again, and without that the dummy
        // could not be clicked for another visit.
        collider->SetEnabled(false);
    }
    if (auto* orbit = _orbitDummy.Get()) {
        orbit->SetEnabled(true);
    }
    for (DummyPivot* pivot : Pivots()) {
        pivot->GetGameObject().SetActive(true);
    }
    auto args = NewStateArgs(ENTRY_POINT);
    // The actions are kept by the state arguments and may run after this zone is gone, hence the
    // Ref.
    engine::Ref<DummyZone> self(this);
    args->OnEntryAction = [self] {
        if (DummyZone* zone = self.Get()) {
            zone->SubscribeReset();
        }
    };
    args->OnExitAction = [self] {
        if (DummyZone* zone = self.Get()) {
            zone->UnsubscribeReset();
        }
    };
    RaiseTriggered(std::move(args));
}

// Drops an earlier subscription first, so this zone has at most one live handler. If the current
// screen has no dummy control, the visit goes on without a reset button.
void DummyZone::SubscribeReset() {
    UnsubscribeReset();
    auto* screen = dynamic_cast<UI::Root::Screens::InteractionScreen*>(Get<GameNavigator>()->Current());
    engine::GameObject* panel = screen ? screen->DummyControl() : nullptr;
    DummyControl* control = panel ? panel->GetComponent<DummyControl>() : nullptr;
    if (!control) {
        return;
    }
    _resetLive = std::make_shared<bool>(true);
    // The handler holds the flag weakly and the zone owns it. Once the zone unsubscribes, a copy
    // of the handler that is still around finds the flag false or gone and does nothing.
    std::weak_ptr<bool> live = _resetLive;
    engine::Ref<DummyZone> self(this);
    control->ClickReset = [self, live] {
        const auto alive = live.lock();
        DummyZone* zone = self.Get();
        if (alive && *alive && zone) {
            zone->HandleResetClick();
        }
    };
    _subscribedControl = control;
}

// Can be called with nothing subscribed. The flag is turned off before the control's handler is
// cleared, so copies of it are dead even when the control no longer exists.
void DummyZone::UnsubscribeReset() {
    if (_resetLive) {
        *_resetLive = false;
        _resetLive.reset();
    }
    if (DummyControl* control = _subscribedControl.Get()) {
        control->ClickReset = nullptr;
    }
    _subscribedControl = nullptr;
}

void DummyZone::HandleResetClick() {
    if (auto* orbit = _orbitDummy.Get()) {
        orbit->GetTransform().SetRotation(engine::Quaternion::identity);
    }
    for (DummyPivot* pivot : Pivots()) {
        const auto found = _resetPivotPosition.find(pivot->PivotType());
        // A pivot that had no connector during Begin() has no noted position and stays where it
        // is. Nothing is saved here; the reset pose is stored at the exit.
        if (found != _resetPivotPosition.end()) {
            pivot->SetPosition(found->second);
        }
    }
}

void DummyZone::Exit() {
    if (!_inVisit) {
        return;
    }
    // Cleared first, so a nested Exit() during the steps below does not save or reset twice.
    _inVisit = false;
    Get<CameraRelated::Services::IZoomCameraService>()->Return(0.0f, engine::Ease::Linear, false).Forget();
    Get<CameraRelated::Services::IOverlayRendererService>()->SetOverlayCameraState(false);
    auto& dummies = *Get<IDummyService>();
    dummies.ClearCurrentDummyPivots();
    if (engine::Collider* collider = _clickableCollider.Get()) {
        collider->SetEnabled(true);
    }
    engine::Vector3 angles;
    if (auto* orbit = _orbitDummy.Get()) {
        orbit->SetEnabled(false);
        // Read once the orbit is off, so these are the angles the visit ended with.
        angles = orbit->GetTransform().EulerAngles();
    }
    for (DummyPivot* pivot : Pivots()) {
        pivot->GetGameObject().SetActive(false);
    }
    // Pivots() looks at the Refs and not at the active state, so the pivots just switched off are
    // still saved.
    dummies.SaveDummy(_dummyId, angles, Pivots());
    if (Cat::Cat* cat = _cat.Get()) {
        // Ends the interaction state that InteractAsync() asked the cat to take.
        cat->StateChangeRequest(Cat::CatResetStateRequest(false));
    }
}

}  // namespace game::CatInteractableObjectsBase

ENGINE_REGISTER_COMPONENT(game::CatInteractableObjectsBase::DummyZone);
