/*
 * Runs a trampoline visit by handing the cat to the cat interaction service and counting the
 * prop's jumps as uses. BeginVisit zooms in, raises the entry and returns the service's task,
 * together with callbacks that start the ride, clean it up and say whether the property should
 * change. Each reported jump goes to HandleJump, which drops the cat and schedules the repair
 * offer once the trampoline is broken. Exit cancels the interaction, and the finish callback then
 * resets the prop and raises the finished event.
 */
#include "game/Locations/Street/Places/TrampolineCatInteractableObject.h"

#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "game/Locations/Street/Trampoline.h"
#include "game/Locations/Street/TrampolineProp.h"
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"
#include "game/Player/CatInteractionService/Arguments/TrampolineInteractionArguments.h"
#include "game/Player/CatInteractionService/Interactions/TrampolineInteraction.h"
#include "game/Player/GameStateService/InteractionStateArgs.h"

namespace game::CatInteractableObjectsBase {

using Core::Services::RemoteConfig::RemoteKeys;
using Locations::Street::TrampolineProp;

// Camera place relative to the prop: a prop at the origin is seen from (0, 3.4, -8).
const engine::Vector3 TrampolineCatInteractableObject::CAMERA_INTERACTION_OFFSET{0.0f, 3.4f, -8.0f};

void TrampolineCatInteractableObject::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_trampolineProp), engine::Required);
    v(ENGINE_FIELD(_clickable));
    v(ENGINE_FIELD(_availableClickableObjects));
    ZoneFields(v);
}

const BreakableCatInteractableObject::LimitKey& TrampolineCatInteractableObject::UsagesPerSessionKey() const {
    return RemoteKeys::TrampolineUsagesPerSession;
}
const BreakableCatInteractableObject::LimitKey& TrampolineCatInteractableObject::UsagesPerInteractionKey()
    const {
    return RemoteKeys::TrampolineUsagesPerInteraction;
}
const BreakableCatInteractableObject::LimitKey& TrampolineCatInteractableObject::RepairPriceKey() const {
    return RemoteKeys::TrampolineRepairPrice;
}

void TrampolineCatInteractableObject::Start() {
    BreakableCatInteractableObject::Start();
    RegisterZone(*Get<GameStateService::IInteractionZoneCollector>());
    if (auto* clickable = _clickable.Get()) {
        _clickHandle = clickable->OnClick().Add(this, &BreakableCatInteractableObject::OnClick);
    }
    if (TrampolineProp* prop = _trampolineProp.Get()) {
        _jumpHandle = prop->OnJump().Add(this, &TrampolineCatInteractableObject::HandleJump);
    }
}

void TrampolineCatInteractableObject::OnDestroy() {
    BreakableCatInteractableObject::OnDestroy();
    UnregisterZone(Get<GameStateService::IInteractionZoneCollector>());
    if (auto* clickable = _clickable.Get()) {
        clickable->OnClick().Remove(_clickHandle);
    }
    if (TrampolineProp* prop = _trampolineProp.Get()) {
        prop->OnJump().Remove(_jumpHandle);
    }
}

void TrampolineCatInteractableObject::UpdateView() {
    if (TrampolineProp* prop = _trampolineProp.Get()) {
        prop->SetBroken(IsBroken());
    }
}

// BeginVisit uses the prop without a null check and relies on this answer.
bool TrampolineCatInteractableObject::CanBeginVisit() {
    return _trampolineProp.Get() != nullptr;
}

engine::Task<> TrampolineCatInteractableObject::BeginVisit() {
    TrampolineProp* prop = _trampolineProp.Get();
    Get<CameraRelated::Services::IZoomCameraService>()
        ->Zoom(prop->GetTransform().Position() + CAMERA_INTERACTION_OFFSET, 0.0f, engine::Ease::Linear, true)
        .Forget();
    // Set before the interaction starts and cleared by the finish action, so Exit cancels only
    // while there is a ride to cancel.
    _canCancelInteraction = true;
    EntryInteraction();

    // The service keeps the callbacks below, and the place or the prop may be destroyed before
    // they run. Each callback therefore looks its object up again through a reference.
    engine::Ref<TrampolineCatInteractableObject> self(this);
    engine::Ref<TrampolineProp> propRef(prop);
    auto startAction = [propRef] {
        if (TrampolineProp* p = propRef.Get()) {
            p->SetIsCatOnTrampoline(true);
            p->InitJumping();
        }
    };
    auto finishAction = [self, propRef] {
        if (TrampolineProp* p = propRef.Get()) {
            p->SetIsCatOnTrampoline(false);
            // Dragging moves the body sideways during the ride. Only its local x goes back to 0;
            // height and depth stay.
            if (Locations::Street::Trampoline* body = p->GetTrampoline()) {
                engine::Vector3 local = body->GetTransform().LocalPosition();
                local.x = 0.0f;
                body->GetTransform().SetLocalPosition(local);
            }
            p->Cancel();
        }
        // Separate from the prop's part, so the finished event is raised even when the prop is
        // gone. The flag is cleared first, so that an Exit that follows does not cancel a ride
        // already ending.
        if (TrampolineCatInteractableObject* place = self.Get()) {
            place->_canCancelInteraction = false;
            place->RaiseFinished();
        }
    };
    auto shouldChange = [propRef] {
        // A missing prop answers false, so no property changes for it.
        const TrampolineProp* p = propRef.Get();
        return p && p->ShouldChangeProperty();
    };
    auto arguments =
        std::make_shared<std::vector<std::shared_ptr<CatInteractionService::IInteractionArgument>>>();
    arguments->push_back(std::make_shared<CatInteractionService::Arguments::TrampolineInteractionArguments>(
        engine::Ref<engine::Transform>(&prop->GetTransform()), startAction, finishAction, shouldChange));
    // Unlike the swing, the returned task is the interaction itself and stays open for as long as
    // the ride.
    return Get<CatInteractionService::ICatInteractionService>()
        ->InteractAsync<CatInteractionService::Interactions::TrampolineInteraction>(std::move(arguments));
}

// Sets up the two ends of the gameplay state: the listed clickables stop following input at entry
// and follow it again at exit.
void TrampolineCatInteractableObject::EntryInteraction() {
    auto args = NewStateArgs(ENTRY_POINT);
    engine::Ref<TrampolineCatInteractableObject> self(this);
    args->OnEntryAction = [self] {
        if (TrampolineCatInteractableObject* place = self.Get()) {
            place->SetClickablesFollowInput(false);
            if (TrampolineProp* prop = place->_trampolineProp.Get()) {
                // Clears the mark left by an earlier ride; otherwise a visit without a high jump
                // could still earn the change.
                prop->SetShouldChangeProperty(false);
            }
        }
    };
    args->OnExitAction = [self] {
        if (TrampolineCatInteractableObject* place = self.Get()) {
            place->SetClickablesFollowInput(true);
        }
    };
    // Both actions must be in place by now, because the arguments are moved away.
    RaiseTriggered(std::move(args));
}

void TrampolineCatInteractableObject::SetClickablesFollowInput(bool follow) {
    for (const auto& clickable : _availableClickableObjects) {
        if (auto* object = clickable.Get()) {
            object->SetInputRelation(follow);
        }
    }
}

void TrampolineCatInteractableObject::HandleJump() {
    // Counted before the check, so the jump that reaches the limit is the one that breaks. With a
    // limit of 20, jumps 1 to 19 return below and the 20th goes on to the fall.
    Use();
    if (!IsBroken()) {
        return;
    }
    if (TrampolineProp* prop = _trampolineProp.Get()) {
        prop->BreakFall();
    }
    // The delay leaves time to see the cat fall through before the modal covers it.
    OfferRepairInVisit(BREAK_MODAL_DELAY);
}

void TrampolineCatInteractableObject::RepairedInVisit() {
    if (TrampolineProp* prop = _trampolineProp.Get()) {
        prop->StandUp();
    }
}

void TrampolineCatInteractableObject::Exit() {
    // False when no visit is running, so a repeated Exit neither cancels nor moves the camera.
    if (!EndVisit()) {
        return;
    }
    if (_canCancelInteraction) {
        Get<CatInteractionService::ICatInteractionService>()->CancelInteraction();
    }
    Get<CameraRelated::Services::IZoomCameraService>()->Return(0.0f, engine::Ease::Linear, false).Forget();
    // The per-visit count starts again from 0 at each exit, whereas SwingZone carries its count
    // over to the next visit.
    ResetInteractionUsage();
}

}  // namespace game::CatInteractableObjectsBase

ENGINE_REGISTER_COMPONENT(game::CatInteractableObjectsBase::TrampolineCatInteractableObject);
