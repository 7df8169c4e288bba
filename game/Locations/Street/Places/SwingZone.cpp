/*
 * Links the swing's controller to the visit, limit and repair handling of the base class. Start
 * subscribes to the tap and to the controller; from then on each circle the controller reports is
 * counted as a use, and the end of the broken-swing animation leads to the repair offer.
 * BeginVisit relies on CanBeginVisit having found a controller with a cat. Exit undoes what
 * BeginVisit set up, and OnDestroy undoes what Start hooked up, so a change to one half of either
 * pair needs its match in the other.
 */
#include "game/Locations/Street/Places/SwingZone.h"

#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "engine/physics/Collider.h"
#include "game/Care/Properties/MoodProperty.h"
#include "game/Locations/Street/SwingController.h"
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"
#include "game/Player/GameStateService/InteractionStateArgs.h"

namespace game::CatInteractableObjectsBase {

using Core::Services::RemoteConfig::RemoteKeys;
using Locations::Street::SwingController;

// The camera point and the controller are marked required. The clickable and the collider may be
// absent, so code that uses them checks for null first.
void SwingZone::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_cameraPoint), engine::Required);
    v(ENGINE_FIELD(_clickableObject));
    v(ENGINE_FIELD(_swingController), engine::Required);
    v(ENGINE_FIELD(_clickableZoneCollider));
    ZoneFields(v);
}

const BreakableCatInteractableObject::LimitKey& SwingZone::UsagesPerSessionKey() const {
    return RemoteKeys::SwingUsagesPerSession;
}
const BreakableCatInteractableObject::LimitKey& SwingZone::UsagesPerInteractionKey() const {
    return RemoteKeys::SwingUsagesPerInteraction;
}
const BreakableCatInteractableObject::LimitKey& SwingZone::RepairPriceKey() const {
    return RemoteKeys::SwingRepairPrice;
}

void SwingZone::Awake() {
    if (SwingController* controller = _swingController.Get()) {
        // Init is started and not awaited, so a tap can come before the controller has its cat;
        // CanBeginVisit turns such a tap away.
        controller->Init().Forget();
    }
}

void SwingZone::Start() {
    BreakableCatInteractableObject::Start();
    RegisterZone(*Get<GameStateService::IInteractionZoneCollector>());
    if (auto* clickable = _clickableObject.Get()) {
        _clickHandle = clickable->OnClick().Add(this, &BreakableCatInteractableObject::OnClick);
    }
    if (SwingController* controller = _swingController.Get()) {
        // A single callback slot, not an event: it holds a raw `this`, so OnDestroy must clear it
        // before the zone is gone.
        controller->OnCircle = [this] { return HandleCircle(); };
        _brokenHandle = controller->OnBrokenSwingAnimationEnded.Add(this, &SwingZone::HandleBrokenSwing);
    }
}

void SwingZone::OnDestroy() {
    BreakableCatInteractableObject::OnDestroy();
    if (auto* clickable = _clickableObject.Get()) {
        clickable->OnClick().Remove(_clickHandle);
    }
    if (SwingController* controller = _swingController.Get()) {
        controller->OnCircle = nullptr;
        controller->OnBrokenSwingAnimationEnded.Remove(_brokenHandle);
    }
    UnregisterZone(Get<GameStateService::IInteractionZoneCollector>());
}

void SwingZone::UpdateView() {
    if (SwingController* controller = _swingController.Get()) {
        controller->UpdateView(IsBroken());
    }
}

// Counts the circle first and asks afterwards, so the circle that reaches the limit already
// returns true. With a limit of two, the first call returns false and the second true.
bool SwingZone::HandleCircle() {
    Use();
    return IsBroken();
}

bool SwingZone::CanBeginVisit() {
    SwingController* controller = _swingController.Get();
    if (!controller) {
        return false;
    }
    if (!controller->HasCat()) {
        engine::Log::Warning("SwingZone: the swing has no cat yet");
        return false;
    }
    return true;
}

engine::Task<> SwingZone::BeginVisit() {
    SwingController* controller = _swingController.Get();
    Get<CameraRelated::Services::IGameCameraScrollerService>()->PointerUp();
    if (engine::Collider* collider = _clickableZoneCollider.Get()) {
        // The tap zone stays off for the whole visit; Exit turns it on again.
        collider->SetEnabled(false);
    }
    if (engine::Transform* point = _cameraPoint.Get()) {
        Get<CameraRelated::Services::IZoomCameraService>()
            ->Zoom(*point, 0.0f, engine::Ease::Linear, true)
            .Forget();
    }
    auto args = NewStateArgs(ENTRY_POINT);
    // The entry action runs later, from the state arguments, so it holds a reference it can check
    // instead of a raw pointer.
    engine::Ref<SwingController> controllerRef(controller);
    args->OnEntryAction = [controllerRef] {
        if (SwingController* c = controllerRef.Get()) {
            c->CatOnSwing = true;
        }
    };
    // The arguments are moved away here, so the entry action has to be set before this call.
    RaiseTriggered(std::move(args));
    controller->GetGameObject().SetActive(true);
    // The task is complete at once: the visit lasts until Exit, not until this task ends.
    return engine::Task<>::Completed();
}

void SwingZone::HandleBrokenSwing() {
    if (IsBroken()) {
        // No further delay, because the animation that just ended was the wait.
        OfferRepairInVisit(0.0f);
    }
}

void SwingZone::RepairedInVisit() {
    if (SwingController* controller = _swingController.Get()) {
        controller->StandUp();
    }
}

void SwingZone::Exit() {
    // EndVisit refuses when no visit is running, which keeps a second Exit from raising the event
    // or giving mood again.
    if (!EndVisit()) {
        return;
    }
    RaiseFinished();
    SwingController* controller = _swingController.Get();
    if (controller) {
        controller->CatOnSwing = false;
    }
    if (engine::Collider* collider = _clickableZoneCollider.Get()) {
        collider->SetEnabled(true);
    }
    Get<CameraRelated::Services::IZoomCameraService>()->Return(0.0f, engine::Ease::Linear, false).Forget();
    if (controller) {
        controller->GetGameObject().SetActive(false);
        // A visit in which the seat was not pushed or grabbed leaves the mood as it was.
        if (controller->InteractCount > 0) {
            if (auto mood =
                    Get<Properties::IPropertiesProvider>()->Properties().Get<Properties::MoodProperty>()) {
                mood->UpdateLevelValue(MOOD_DIFF);
            }
        }
    }
}

}  // namespace game::CatInteractableObjectsBase

ENGINE_REGISTER_COMPONENT(game::CatInteractableObjectsBase::SwingZone);
