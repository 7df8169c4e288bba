/*
 * Runs a cat's visit to the urinal. Start registers the interaction zone at once, and Interact
 * zooms the camera, switches the collider off, raises the interaction state and awaits the urinal
 * interaction with a place to stand and two actions. A normal end goes through FinishInteraction,
 * while leaving early makes Exit cancel the interaction; the camera returns either way.
 */
#include "game/Locations/Bath/Places/UrinalCatInteractableObject.h"

#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "engine/physics/Collider.h"
#include "game/Locations/Bath/Props/Urinal.h"
#include "game/Player/CatInteractionService/Arguments/ActionInteractionArgument.h"
#include "game/Player/CatInteractionService/Arguments/TransformInteractionArgument.h"
#include "game/Player/CatInteractionService/Interactions/UrinalInteraction.h"
#include "game/Player/GameStateService/InteractionStateArgs.h"

namespace game::CatInteractableObjectsBase {

using CatInteractionService::Arguments::ActionInteractionArgument;
using CatInteractionService::Arguments::TransformInteractionArgument;

void UrinalCatInteractableObject::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_collider), engine::Required);
    v(ENGINE_FIELD(_stayPositionTransform), engine::Required);
    v(ENGINE_FIELD(_urinal), engine::Required);
    v(ENGINE_FIELD(_cameraPoint), engine::Required);
    ZoneFields(v);
}

void UrinalCatInteractableObject::Start() {
    RegisterZone(*Get<GameStateService::IInteractionZoneCollector>());
}

void UrinalCatInteractableObject::SetColliderEnabled(bool enabled) {
    if (engine::Collider* collider = _collider.Get()) {
        collider->SetEnabled(enabled);
    }
}

void UrinalCatInteractableObject::Interact() {
    InteractAsync().Forget();
}

// The collider stays off across the await and comes back on when the interaction ends, provided
// the component still exists.
engine::Task<> UrinalCatInteractableObject::InteractAsync() {
    engine::Ref<UrinalCatInteractableObject> self(this);
    _canCancelInteraction = true;
    if (const engine::Transform* point = _cameraPoint.Get()) {
        Get<CameraRelated::Services::IZoomCameraService>()
            ->Zoom(point->Position(), 0.0f, engine::Ease::Linear, true)
            .Forget();
    }
    SetColliderEnabled(false);
    // Marked before the event is raised, and also when nobody listens, so that Exit has a visit to
    // close.
    _inVisit = true;
    if (!OnInteractionTriggered().Empty()) {
        auto args = NewStateArgs(ENTRY_POINT);
        RaiseTriggered(std::move(args));
    }
    // Copied so that the action depends on the urinal alone and not on this component.
    engine::Ref<Locations::Bath::Props::Urinal> urinal = _urinal;
    auto arguments =
        std::make_shared<std::vector<std::shared_ptr<CatInteractionService::IInteractionArgument>>>();
    arguments->push_back(std::make_shared<TransformInteractionArgument>(_stayPositionTransform));
    // The order of the two actions matters: the first dirties the water early in the stay, and the
    // second ends the visit.
    arguments->push_back(std::make_shared<ActionInteractionArgument>([urinal] {
        if (Locations::Bath::Props::Urinal* target = urinal.Get()) {
            target->Pee();
        }
    }));
    arguments->push_back(std::make_shared<ActionInteractionArgument>([self] {
        if (self) {
            self->FinishInteraction();
        }
    }));
    engine::Log::Info("UrinalCatInteractableObject: the cat stands at the urinal");
    co_await Get<CatInteractionService::ICatInteractionService>()
        ->InteractAsync<CatInteractionService::Interactions::UrinalInteraction>(std::move(arguments));
    if (self) {
        SetColliderEnabled(true);
    }
}

void UrinalCatInteractableObject::FinishInteraction() {
    // Cleared before the event, since a listener may reach Exit, which would otherwise cancel an
    // interaction that is already done.
    _canCancelInteraction = false;
    RaiseFinished();
}

// Acts once for each visit; the flag drops first, so a repeated or nested call returns at once.
void UrinalCatInteractableObject::Exit() {
    if (!_inVisit) {
        return;
    }
    _inVisit = false;
    if (_canCancelInteraction) {
        Get<CatInteractionService::ICatInteractionService>()->CancelInteraction();
    }
    Get<CameraRelated::Services::IZoomCameraService>()->Return(0.0f, engine::Ease::Linear, false).Forget();
}

void UrinalCatInteractableObject::OnDestroy() {
    CatInteractableObject::OnDestroy();
    UnregisterZone(Get<GameStateService::IInteractionZoneCollector>());
}

}  // namespace game::CatInteractableObjectsBase

ENGINE_REGISTER_COMPONENT(game::CatInteractableObjectsBase::UrinalCatInteractableObject);
