/*
 * Turns the game camera into a portrait of the cat while the shop is open and undoes that on
 * closing. Start waits for the cat and then subscribes to the shop's state, whose changes arrive
 * in OnShopActive. Opening runs ZoomToCat, which pauses at two ends of frame before it touches the
 * camera; closing cancels whatever is pending and then rolls back. The flag _portraitShown tells
 * the rollback whether the camera was reached at all.
 */
#include "game/Player/Cat/CustomizationShopInteraction.h"

#include "engine/async/Wait.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "engine/render/Camera.h"
#include "engine/tween/Ease.h"
#include "game/Core/SceneEnvironment/SceneEnvironmentProvider.h"
#include "game/Monetisation/Customization/CustomizationService.h"
#include "game/Player/CameraRelated/Services/IZoomCameraService.h"
#include "game/Player/CameraRelated/Services/SceneCameras.h"
#include "game/Player/Cat/Cat.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatInteractionRequest.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatResetStateRequest.h"
#include "game/Player/Cat/Services/ICatAnimationService.h"
#include "game/Player/Cat/Services/ISpawnCatService.h"
#include "game/Player/InputRelated/IInputStateService.h"

namespace game::Cat {

void CustomizationShopInteraction::Start() {
    if (Get<Customization::ICustomizationService>()) {
        Begin(DestroyToken()).Forget();
    }
}

engine::Task<> CustomizationShopInteraction::Begin(engine::CancellationToken token) {
    std::shared_ptr<ISpawnCatService> spawn = Get<ISpawnCatService>();
    Cat* cat = co_await spawn->GetCatAsync(token);
    _cat.Reset(cat);
    engine::Camera* camera = CameraRelated::Services::SceneCameras::Main(
        Get<Core::SceneEnvironment::SceneEnvironmentProvider>().get());
    _camera.Reset(camera);
    if (camera) {
        // Read before a portrait can change it, so the rollback returns the scene's own mask
        // however often the shop opens.
        _startLayerMask = camera->CullingMask();
    }
    // Subscribing comes last: by then the cat, the camera and the mask that the handler relies on
    // are in place.
    _subscription = Get<Customization::ICustomizationService>()->IsCustomizationShopActive().Subscribe(
        [this](bool active) { OnShopActive(active); });
}

// Cancels the pending steps without rolling back. The subscription has to go too, as its callback
// holds a bare pointer to this component.
void CustomizationShopInteraction::OnDestroy() {
    CancelPortrait();
    if (_subscription) {
        _subscription->Dispose();
        _subscription.reset();
    }
}

void CustomizationShopInteraction::OnShopActive(bool active) {
    if (active) {
        // A repeated opening is ignored; running ZoomToCat again would store the already moved cat
        // and camera parent as the ones to return to.
        if (_open) {
            return;
        }
        _open = true;
        _portraitShown = false;
        _portrait.emplace();
        ZoomToCat(_portrait->Token()).Forget();
    } else if (_open) {
        // Reached only after an opening, since otherwise the rollback would move the cat to a
        // start position that was not stored for it.
        _open = false;
        CancelPortrait();
        RollbackToStartPosition();
    }
}

void CustomizationShopInteraction::CancelPortrait() {
    if (!_portrait) {
        return;
    }
    // Moved out and the member emptied before Cancel, so code resumed by the cancellation that
    // comes back here finds nothing left to cancel.
    engine::CancellationTokenSource portrait = std::move(*_portrait);
    _portrait.reset();
    portrait.Cancel();
    portrait.Dispose();
}

engine::Task<> CustomizationShopInteraction::ZoomToCat(engine::CancellationToken token) {
    Cat* cat = _cat.Get();
    if (!cat) {
        co_return;
    }
    Get<InputRelated::IInputStateService>()->SetInputState(InputRelated::InputState::BLOCK);
    cat->StateChangeRequest(CatInteractionRequest{});
    engine::Transform& catTransform = cat->GetTransform();
    // Read after the state change, because the interaction state may itself move the cat: a cat at
    // z 0.4 put on the path at z 0 is later returned to z 0.
    _catStartPosition = catTransform.Position();
    catTransform.SetPosition({_catStartPosition.x, 0.0f, 0.0f});

    // NoThrow reports a cancellation as a status, so a closed shop ends the coroutine quietly here
    // and the rollback does the undoing.
    engine::WaitStatus status = co_await engine::EndOfFrame(token).NoThrow();
    if (status != engine::WaitStatus::Completed) {
        co_return;
    }
    // Idle is requested before the block goes on; in the reverse order the request would arrive
    // under the block.
    Get<ICatAnimationService>()->SetCatAnimation(CatAnimation::FORCE_IDLE, false).Forget();
    Get<ICatAnimationService>()->SetBlockState(true);
    status = co_await engine::EndOfFrame(token).NoThrow();
    if (status != engine::WaitStatus::Completed) {
        co_return;
    }

    // Fetched anew because objects may have been destroyed during the waits. If one is missing the
    // camera stays untouched, and closing still frees the input and the cat.
    cat = _cat.Get();
    engine::Transform* start = _startTransformPosition.Get();
    engine::Transform* need = _needTransformPosition.Get();
    engine::Camera* camera = _camera.Get();
    if (!cat || !start || !need || !camera) {
        co_return;
    }
    engine::Vector3 startPosition = start->Position();
    startPosition.x = cat->CatRootRigidbodyTransform().Position().x;
    // Moved before the zoom reads its target: where that marker hangs under this one, it shifts
    // along to the cat's x.
    start->SetPosition(startPosition);
    _startPosition = startPosition;
    Get<CameraRelated::Services::IZoomCameraService>()
        ->Zoom(need->Position(), _zoomDuration, engine::Ease::Linear, true)
        .Forget();

    engine::Transform& cameraTransform = camera->GetTransform();
    // Saved before the camera is hung under the cat, as the old parent could not be found
    // afterwards.
    _cameraParent.Reset(cameraTransform.Parent());
    cameraTransform.SetParent(&cat->GetTransform(), true);
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(CAMERA_ORTHOGRAPHIC_SIZE);
    camera->SetCullingMask(_customLayerMask);
    _portraitShown = true;
}

void CustomizationShopInteraction::RollbackToStartPosition() {
    Get<InputRelated::IInputStateService>()->SetInputState(InputRelated::InputState::INPUT);
    Cat* cat = _cat.Get();
    if (cat) {
        cat->StateChangeRequest(CatResetStateRequest(false));
    }
    if (engine::Transform* start = _startTransformPosition.Get()) {
        // Puts the marker back at this component's position, which is why the zoom below uses the
        // saved _startPosition instead of the marker.
        start->SetPosition(GetTransform().Position());
    }
    if (cat) {
        cat->GetTransform().SetPosition(_catStartPosition);
    }
    engine::Camera* camera = _camera.Get();
    // A shop closed before the portrait never moved the camera, so there is nothing to zoom back
    // or reparent.
    if (_portraitShown && camera) {
        camera->GetTransform().SetParent(_cameraParent.Get(), true);
        Get<CameraRelated::Services::IZoomCameraService>()
            ->Zoom(_startPosition, _zoomDuration, engine::Ease::Linear, true)
            .Forget();
    }
    Get<ICatAnimationService>()->SetBlockState(false);
    if (_portraitShown && camera) {
        camera->SetOrthographic(false);
        camera->SetCullingMask(_startLayerMask);
    }
    _portraitShown = false;
}

// Lists the values that come from the template; the remaining fields are filled while the game
// runs.
void CustomizationShopInteraction::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(_startTransformPosition));
    visitor(ENGINE_FIELD(_needTransformPosition));
    visitor(ENGINE_FIELD(_customLayerMask));
    visitor(ENGINE_FIELD(_zoomDuration));
}

}  // namespace game::Cat

ENGINE_REGISTER_COMPONENT(game::Cat::CustomizationShopInteraction);
