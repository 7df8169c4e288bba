/*
 * Runs a cat's visit to a toilet and keeps the toilet available or not as its cabin changes. Start
 * waits for the cat, registers the interaction zone and subscribes to the cabin. Interact either
 * plays negative feedback or zooms, switches the collider off, raises the interaction state and
 * awaits the sitting. The visit ends through FinishInteraction or a cancel, and Exit then opens a
 * closed cabin and returns the camera. Exit depends on two flags: one says a visit is open, the
 * other that the sitting can still be cancelled.
 */
#include "game/Locations/Bath/Places/ToiletCatInteractableObject.h"

#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "engine/physics/Collider.h"
#include "game/Locations/Bath/Common/ICabinStateHandler.h"
#include "game/Locations/Bath/Props/BrokenToilet.h"
#include "game/Locations/Bath/Props/Cabin.h"
#include "game/Locations/Bath/SkibidiCabin/ToiletHeadCabin.h"
#include "game/Locations/Bath/SkibidiCabin/ToiletHeadCabinDoors.h"
#include "game/Player/Cat/Cat.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatResetStateRequest.h"
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"
#include "game/Player/CatInteractionService/Arguments/ActionInteractionArgument.h"
#include "game/Player/CatInteractionService/Arguments/TransformInteractionArgument.h"
#include "game/Player/CatInteractionService/Interactions/NegativeFeedbackInteraction.h"
#include "game/Player/CatInteractionService/Interactions/ToiletInteraction.h"
#include "game/Player/GameStateService/InteractionStateArgs.h"

namespace game::CatInteractableObjectsBase {

using CatInteractionService::Arguments::ActionInteractionArgument;
using CatInteractionService::Arguments::TransformInteractionArgument;

void ToiletCatInteractableObject::OwnFields(engine::FieldVisitor& v) {
    // The first four references may be empty: a plain toilet has no cabin, and the code checks for
    // each before relying on it.
    v(ENGINE_FIELD(_brokenToilet));
    v(ENGINE_FIELD(_skibidiToilet));
    v(ENGINE_FIELD(_toiletCabin));
    v(ENGINE_FIELD(_toiletHeadDoors));
    v(ENGINE_FIELD(_collider), engine::Required);
    v(ENGINE_FIELD(_sitPositionTransform), engine::Required);
    v(ENGINE_FIELD(_isSkibidiToilet));
    v(ENGINE_FIELD(_availableClickableObjects));
    v(ENGINE_FIELD(_cameraPoint), engine::Required);
    ZoneFields(v);
}

void ToiletCatInteractableObject::Start() {
    StartAsync().Forget();
}

engine::Task<> ToiletCatInteractableObject::StartAsync() {
    engine::Ref<ToiletCatInteractableObject> self(this);
    Cat::Cat* cat = co_await Get<Cat::ISpawnCatService>()->GetCatAsync(DestroyToken());
    // The component may have been destroyed while the cat was awaited, so no member is touched
    // until this check passes.
    if (!self) {
        co_return;
    }
    _cat = cat;
    RegisterZone(*Get<GameStateService::IInteractionZoneCollector>());
    WatchCabin();
}

// Picks the one cabin that counts for this toilet, so that WatchCabin and Exit treat both kinds
// alike. Null means there is no cabin.
Locations::Bath::Common::ICabinStateHandler* ToiletCatInteractableObject::CabinStateHandler() const {
    if (_isSkibidiToilet) {
        return _toiletHeadDoors.Get();
    }
    return _toiletCabin.Get();
}

// Two separate switches control availability: the collider follows the occupant and the layer
// follows the doors. A cabin with a man inside and open doors thus has the layer "Interactable"
// but no active collider.
void ToiletCatInteractableObject::WatchCabin() {
    if (_isSkibidiToilet) {
        if (Locations::Bath::SkibidiCabin::ToiletHeadCabin* locked = _skibidiToilet.Get()) {
            engine::Ref<ToiletCatInteractableObject> self(this);
            _disposables.Add(locked->SkibidiExist().Subscribe([self](bool exists) {
                if (self) {
                    self->SetColliderEnabled(!exists);
                }
            }));
        }
    }
    Locations::Bath::Common::ICabinStateHandler* handler = CabinStateHandler();
    if (!handler) {
        return;  // a toilet without a cabin keeps its layer
    }
    // Read once at the start, whereas the head in the locked cabin and the doors are followed
    // through subscriptions.
    if (!_isSkibidiToilet && handler->ManInCabin()) {
        SetColliderEnabled(false);
    }
    engine::Ref<ToiletCatInteractableObject> self(this);
    _disposables.Add(handler->IsClosed().Subscribe([self](bool closed) {
        if (self) {
            self->GetGameObject().SetLayer(
                engine::LayerMask::NameToLayer(closed ? CLOSED_LAYER : OPEN_LAYER));
        }
    }));
}

void ToiletCatInteractableObject::SetColliderEnabled(bool enabled) {
    if (engine::Collider* collider = _collider.Get()) {
        collider->SetEnabled(enabled);
    }
}

void ToiletCatInteractableObject::Interact() {
    InteractAsync().Forget();
}

// Runs from the drop to the end of the sitting, whether finished or cancelled. The self reference
// is tested after each wait, because the toilet can be destroyed while the task is suspended.
engine::Task<> ToiletCatInteractableObject::InteractAsync() {
    engine::Ref<ToiletCatInteractableObject> self(this);
    _canCancelInteraction = true;
    const auto& interactions = Get<CatInteractionService::ICatInteractionService>();
    const Locations::Bath::Props::BrokenToilet* broken = _brokenToilet.Get();
    if (broken && broken->IsBroken()) {
        engine::Log::Info("ToiletCatInteractableObject: the toilet is broken");
        co_await interactions
            ->InteractAsync<CatInteractionService::Interactions::NegativeFeedbackInteraction>();
    } else {
        if (const engine::Transform* point = _cameraPoint.Get()) {
            Get<CameraRelated::Services::IZoomCameraService>()
                ->Zoom(point->Position(), 0.0f, engine::Ease::Linear, true)
                .Forget();
        }
        // Off for as long as the cat sits, so the occupied toilet cannot be hit; it comes back on
        // after the await below.
        SetColliderEnabled(false);
        EntryInteraction();
        auto arguments =
            std::make_shared<std::vector<std::shared_ptr<CatInteractionService::IInteractionArgument>>>();
        arguments->push_back(std::make_shared<TransformInteractionArgument>(_sitPositionTransform));
        // The toilet interaction calls this when the sitting is done. It holds a Ref, not a plain
        // this, because the interaction may outlive the toilet.
        arguments->push_back(std::make_shared<ActionInteractionArgument>([self] {
            if (self) {
                self->FinishInteraction();
            }
        }));
        engine::Log::Info("ToiletCatInteractableObject: the cat sits on the toilet");
        co_await interactions->InteractAsync<CatInteractionService::Interactions::ToiletInteraction>(
            std::move(arguments));
        if (!self) {
            co_return;
        }
        SetColliderEnabled(true);
    }
    if (!self) {
        co_return;
    }
    // Reached from both branches, so the cat's state is reset after a head shake as well as after
    // a sitting.
    if (Cat::Cat* cat = _cat.Get()) {
        cat->StateChangeRequest(Cat::CatResetStateRequest(false));
    }
}

void ToiletCatInteractableObject::EntryInteraction() {
    // Set even when nobody listens for the trigger, so that a later Exit still cancels the sitting
    // and returns the camera.
    _inVisit = true;
    if (OnInteractionTriggered().Empty()) {
        return;
    }
    auto args = NewStateArgs(ENTRY_POINT);
    engine::Ref<ToiletCatInteractableObject> self(this);
    // The listed clickable objects stop following input while the state lasts, and the exit action
    // gives it back to them.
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

void ToiletCatInteractableObject::FinishInteraction() {
    // Cleared before the event is raised: a listener may leave the state and reach Exit, which
    // must not cancel a sitting that has just finished.
    _canCancelInteraction = false;
    RaiseFinished();
}

void ToiletCatInteractableObject::SetClickablesFollowInput(bool follow) {
    for (const auto& clickable : _availableClickableObjects) {
        if (auto* object = clickable.Get()) {
            object->SetInputRelation(follow);
        }
    }
}

// Only the first call after an entry does any work. A second call, or one after a head shake,
// finds no open visit and returns.
void ToiletCatInteractableObject::Exit() {
    if (!_inVisit) {
        return;
    }
    _inVisit = false;
    if (Locations::Bath::Common::ICabinStateHandler* handler = CabinStateHandler();
        handler && handler->IsClosed().Value()) {
        if (_isSkibidiToilet) {
            _toiletHeadDoors->ChangeState();
        } else {
            // IsClosed is true in this branch, so the call amounts to DoorsInteraction(true),
            // which opens the doors.
            _toiletCabin->DoorsInteraction(handler->IsClosed().Value());
        }
    }
    // Still true only if the cat leaves early; after FinishInteraction there is nothing left to
    // cancel.
    if (_canCancelInteraction) {
        Get<CatInteractionService::ICatInteractionService>()->CancelInteraction();
    }
    Get<CameraRelated::Services::IZoomCameraService>()->Return(0.0f, engine::Ease::Linear, false).Forget();
}

void ToiletCatInteractableObject::OnDestroy() {
    CatInteractableObject::OnDestroy();
    UnregisterZone(Get<GameStateService::IInteractionZoneCollector>());
    // Drops the cabin subscriptions; their handlers also test self before they act.
    _disposables.Clear();
}

}  // namespace game::CatInteractableObjectsBase

ENGINE_REGISTER_COMPONENT(game::CatInteractableObjectsBase::ToiletCatInteractableObject);
