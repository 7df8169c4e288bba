/*
 * Seats the cat and gets it up again through two methods that mirror each other. InteractAsync
 * waits for the needs check and then changes collider, screen, input, cat, table and camera in one
 * run without a further wait. Exit, called when the food service reports the screen closed, gives
 * back the collider, the cat, the camera, the table and the input. _seated ties the two together,
 * so neither takes effect twice in a row.
 */
#include "game/World/CatInteractableObjectsBase/FoodCourtZone.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "engine/physics/Collider.h"
#include "game/Care/FoodSystem/FoodTable.h"
#include "game/Hud/UI/Root/Screens/FoodScreen/FoodScreen.h"
#include "game/Player/Cat/Cat.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatInteractionRequest.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatResetStateRequest.h"
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"

namespace game::CatInteractableObjectsBase {

using Navigator =
    engine::Id<Navigation::Stack::StackNavigator, Core::NavigatorUtils::NavigatorsID::GameScreensHorizontal>;

void FoodCourtZone::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_cameraPoint), engine::Required);
    v(ENGINE_FIELD(_catInsidePoint), engine::Required);
    v(ENGINE_FIELD(_clickableObject), engine::Required);
    v(ENGINE_FIELD(_foodTable), engine::Required);
    v(ENGINE_FIELD(_clickableCollider));
}

void FoodCourtZone::Start() {
    StartAsync().Forget();
}

// The click is subscribed only once the cat has arrived, so an earlier tap does nothing. The wait
// may end after the zone is gone, hence the check of self before a member is touched.
engine::Task<> FoodCourtZone::StartAsync() {
    engine::Ref<FoodCourtZone> self(this);
    const engine::CancellationToken token = DestroyToken();
    Cat::Cat* cat = co_await Get<Cat::ISpawnCatService>()->GetCatAsync(token);
    if (!self) {
        co_return;
    }
    _cat = cat;
    if (auto* clickable = _clickableObject.Get()) {
        _clickHandle = clickable->OnClick().Add(this, &FoodCourtZone::OnClick);
    }
    // The command reports opening as well as closing, and only false leads to Exit. The lambda
    // holds a Ref instead of a bare pointer, so a call after the zone's end is skipped.
    _disposable = Get<FoodSystem::IFoodService>()->IsOpenedScreenCommand().AsObservable().Subscribe(
        [self](const bool& opened) {
            if (!opened && self) {
                self->Exit();
            }
        });
}

void FoodCourtZone::OnDestroy() {
    CatInteractableObject::OnDestroy();
    if (auto* clickable = _clickableObject.Get()) {
        clickable->OnClick().Remove(_clickHandle);
    }
    if (_disposable) {
        _disposable->Dispose();
        _disposable.reset();
    }
}

void FoodCourtZone::OnClick() {
    Interact();
}

void FoodCourtZone::Interact() {
    InteractAsync().Forget();
}

engine::Task<> FoodCourtZone::InteractAsync() {
    engine::Ref<FoodCourtZone> self(this);
    const bool allowed = co_await CheckPossibilityInteractAndCatRollback();
    // Tested after the wait, because meanwhile the zone may have been destroyed or another call
    // may have seated the cat.
    if (!self || !allowed || _seated) {
        co_return;
    }
    // This is the zone's own reference, filled by StartAsync, not the private one of the base. A
    // drop before the cat has arrived ends here with nothing changed.
    Cat::Cat* cat = _cat.Get();
    if (!cat) {
        co_return;
    }
    _seated = true;
    engine::Log::Info("FoodCourtZone: the cat sits down at the food table");
    if (engine::Collider* collider = _clickableCollider.Get()) {
        collider->SetEnabled(false);
    }
    Get<Navigator>()->Push<UI::Root::Screens::FoodScreen>();
    Get<CameraRelated::Services::IGameCameraScrollerService>()->PointerUp();
    Get<InputRelated::IInputStateService>()->SetInputState(InputRelated::InputState::BLOCK);
    cat->StateChangeRequest(Cat::CatInteractionRequest());
    Get<CameraRelated::Services::IGameCameraScrollerService>()->ForceScrollingDisable();
    if (FoodSystem::FoodTable* table = _foodTable.Get()) {
        table->Activate();
    }
    engine::Transform& catTransform = cat->GetTransform();
    // Saved before the move to the seat, since Exit needs the spot the cat came from.
    _catWorldPosition = catTransform.Position();
    if (engine::Transform* inside = _catInsidePoint.Get()) {
        catTransform.SetPosition(inside->Position());
        catTransform.SetRotation(inside->Rotation());
    }
    // The scale is set outright, not multiplied, so it is 1.4 whatever it was before; Exit
    // likewise sets 1 instead of a remembered value.
    catTransform.SetLocalScale(
        engine::Vector3(CAT_SCALE_COEFFICIENT, CAT_SCALE_COEFFICIENT, CAT_SCALE_COEFFICIENT));
    if (engine::Transform* point = _cameraPoint.Get()) {
        Get<CameraRelated::Services::IZoomCameraService>()
            ->Zoom(*point, 0.0f, engine::Ease::Linear, true)
            .Forget();
    }
}

void FoodCourtZone::Exit() {
    if (!_seated) {
        return;
    }
    _seated = false;
    if (engine::Collider* collider = _clickableCollider.Get()) {
        collider->SetEnabled(true);
    }
    Cat::Cat* cat = _cat.Get();
    if (cat) {
        engine::Transform& catTransform = cat->GetTransform();
        // The saved height is dropped: a cat let go at (5.3, 1.2, 0.1) is put at (5.3, 0, 0.1).
        catTransform.SetPosition(engine::Vector3(_catWorldPosition.x, 0.0f, _catWorldPosition.z));
        catTransform.SetRotation(engine::Quaternion::identity);
        catTransform.SetLocalScale(engine::Vector3::one);
    }
    Get<CameraRelated::Services::IZoomCameraService>()->Return(0.0f, engine::Ease::Linear, false).Forget();
    if (FoodSystem::FoodTable* table = _foodTable.Get()) {
        table->Deactivate();
    }
    Get<InputRelated::IInputStateService>()->SetInputState(InputRelated::InputState::INPUT);
    if (cat) {
        cat->StateChangeRequest(Cat::CatResetStateRequest(false));
        cat->SetupForInteraction();
    }
    engine::Log::Info("FoodCourtZone: the cat leaves the food table");
}

}  // namespace game::CatInteractableObjectsBase

ENGINE_REGISTER_COMPONENT(game::CatInteractableObjectsBase::FoodCourtZone);
