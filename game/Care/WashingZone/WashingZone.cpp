/*
 * Runs a cat wash from the click to the exit. ActivateAsync raises the interaction trigger, waits
 * for the interaction state, then sets up header, camera, cat and tools before it enables the
 * picker. From there the picker's events switch between the close view and the tool shelf, while
 * the cat's events drive progress and pay out the washing property through Gain. ExitAsync takes
 * the setup down and drops the main cat at the exit. Entry, pick and release share one
 * cancellation source, and starting any of them cancels the one before.
 */
#include "game/Care/WashingZone/WashingZone.h"

#include "engine/async/Wait.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "engine/tween/Ease.h"
#include "game/Care/WashingZone/SoapContainer.h"
#include "game/Care/WashingZone/WashingCat.h"
#include "game/Care/WashingZone/WashingMovablePicker.h"
#include "game/Care/WashingZone/WashingZoneObjectsController.h"
#include "game/Hud/UI/Root/Screens/InteractionScreen.h"
#include "game/Player/Cat/Cat.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatFallRequest.h"
#include "game/Player/GameStateService/InteractionStateArgs.h"
#include "game/Player/GameStateService/States/Interaction/InteractionZoneState.h"
#include "game/World/Props/PropsViewContainer.h"

namespace game::WashingZone {

using HeaderSetup = UI::Components::HeaderComponent::HeaderSetup;
using Navigator = engine::Optional<
    engine::Id<Navigation::Stack::StackNavigator, Core::NavigatorUtils::NavigatorsID::GameScreensHorizontal>>;

WashingZone::WashingZone()
    // header, soft, hard, close button, handler
    : _headerSetup(std::make_shared<HeaderSetup>(true, true, true, true, nullptr)),
      _headerSetupOnExit(std::make_shared<HeaderSetup>(false, true, false, true, nullptr)) {}

void WashingZone::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_clickableObject));
    v(ENGINE_FIELD(_disabledItems));
    v(ENGINE_FIELD(_cat), engine::Required);
    v(ENGINE_FIELD(_itemPicker), engine::Required);
    v(ENGINE_FIELD(_soapContainer), engine::Required);
    v(ENGINE_FIELD(_zoomPoint), engine::Required);
    v(ENGINE_FIELD(_washingZoomPoint), engine::Required);
    v(ENGINE_FIELD(_objectsController), engine::Required);
    v(ENGINE_FIELD(propsChanger));
    v(ENGINE_FIELD(_catExitZone), engine::Required);
}

// If one of these services is missing nothing is subscribed and _subscribed stays false, which
// makes Activate and Exit do nothing. Later code uses most of these services without a null check
// and relies on this gate.
void WashingZone::Start() {
    if (!Get<GameStateService::IInteractionZoneCollector>() || !Get<GameStateService::GameStateMachine>() ||
        !Get<Properties::IPropertiesProvider>() || !Get<CameraRelated::Services::IZoomCameraService>() ||
        !Get<CameraRelated::Services::IOffsetCameraService>() || !Get<Cat::ISpawnCatService>()) {
        engine::Log::Warning("WashingZone: the gameplay services are missing; the zone stays idle");
        return;
    }
    if (_clickableObject) {
        _clickableObject->OnClick().Add(this, &WashingZone::OnClick);
    }
    if (_cat) {
        _cat->CatCleared().Add(this, &WashingZone::OnCatCleared);
        _cat->BubbleFilled().Add(this, &WashingZone::OnBubbleFilled);
    }
    if (_itemPicker) {
        _itemPicker->OnPicked().Add(this, &WashingZone::OnPicked);
        _itemPicker->OnReleased().Add(this, &WashingZone::OnReleased);
    }
    _subscribed = true;
    Get<GameStateService::IInteractionZoneCollector>()->Register(*this);
    _washingProperty =
        Get<Properties::IPropertiesProvider>()->Properties().Get<Properties::WashingProperty>();
    FindCat().Forget();
}

// Until the cat has spawned _mainCat is empty, so its users test it; a click before then still
// starts the wash.
engine::Task<> WashingZone::FindCat() {
    auto spawn = Get<Cat::ISpawnCatService>();
    Cat::Cat* cat = co_await spawn->GetCatAsync(DestroyToken());
    _mainCat.Reset(cat);
}

void WashingZone::OnClick() {
    if (_mainCat) {
        _mainCat->SetupForInteraction();
    }
    Activate();
}

void WashingZone::Activate() {
    // _entering covers the time from the trigger until the tools are ready, and _active the time
    // from then until exit, so repeated clicks cannot start a second entry.
    if (_active || _entering || !_subscribed) {
        return;
    }
    ActivateAsync().Forget();
}

// The new source is linked to the destroy token, so destroying the zone cancels the running step
// as well.
engine::CancellationToken WashingZone::NewWashSource() {
    CancelWashSource();
    _cancellationTokenSource.emplace(engine::CancellationTokenSource::CreateLinked({DestroyToken()}));
    return _cancellationTokenSource->Token();
}

void WashingZone::CancelWashSource() {
    if (!_cancellationTokenSource) {
        return;
    }
    // The member is emptied before Cancel, so code that runs in response to the cancellation does
    // not find the old source there.
    engine::CancellationTokenSource old = std::move(*_cancellationTokenSource);
    _cancellationTokenSource.reset();
    if (!old.IsCancellationRequested()) {
        old.Cancel();
    }
    old.Dispose();
}

// With no current state the cast gives null and the answer is false.
bool WashingZone::InInteractionState() {
    const auto state = Get<GameStateService::GameStateMachine>()->CurrentState().Value();
    return dynamic_cast<GameStateService::States::Interaction::InteractionZoneState*>(state.get()) != nullptr;
}

engine::Task<> WashingZone::ActivateAsync() {
    _entering = true;
    const float max = _washingProperty ? _washingProperty->Max() : 1.0f;
    // Half of what is missing, so one lather and one rinse make the whole: a maximum of 1 from
    // progress 0 gives 0.5 each.
    _washingProgressUpdate = (max - _washingProgress) * 0.5f;
    _defaultCameraPosition =
        Get<CameraRelated::Services::IOffsetCameraService>()->GetCurrentDefaultPosition();
    const engine::CancellationToken token = NewWashSource();
    engine::Log::Info("WashingZone: wash started");
    if (!_onInteractionTriggered.Empty()) {
        auto args =
            std::make_shared<GameStateService::InteractionStateArgs>("game::WashingZone::WashingZone");
        args->ItemsToDisable = _disabledItems;
        // The exit delay is half the cat's hide time: hiding for 1 s gives 0.5 s.
        args->ExitDelay = _cat ? _cat->HideDuration * 0.5f : 0.25f;
        // The actions capture this Ref instead of the zone, so they do not depend on the zone's
        // lifetime and skip a changer that is gone.
        engine::Ref<Props::PropsVisibilityChanger> changer = propsChanger;
        args->OnEntryAction = [changer] {
            if (changer) {
                changer->HideAllProps();
            }
        };
        args->OnExitAction = [changer] {
            if (changer) {
                changer->ShowAllProps();
            }
        };
        _onInteractionTriggered.Raise(*this, args);
    }
    std::function<bool()> inInteraction = [this] { return InInteractionState(); };
    // NoThrow turns cancellation into a status, so _entering can be cleared here; left set, it
    // would block later clicks.
    const engine::WaitStatus entered = co_await engine::WaitUntil(inInteraction, token).NoThrow();
    if (entered == engine::WaitStatus::Canceled) {
        _entering = false;
        co_return;
    }
    auto header = Get<UI::Components::HeaderComponent::Header>();
    auto navigator = Get<Navigator>();
    auto* screen =
        navigator ? dynamic_cast<UI::Root::Screens::InteractionScreen*>(navigator->Current()) : nullptr;
    if (screen && header) {
        // The header may keep the handler longer than the screen lives, so the handler holds a Ref
        // and tests it.
        engine::Ref<UI::Root::Screens::InteractionScreen> screenRef(screen);
        _headerSetup->closeButtonHandler = [screenRef] {
            if (screenRef) {
                screenRef->HandleCloseButtonClick();
            }
        };
        header->AddVisualSetup(_headerSetup);
    }
    // Must follow the wait, since ChangeHeaderParts ignores calls outside the interaction state.
    // The parts come back once the tools are out.
    ChangeHeaderParts(false);
    auto zoom = Get<CameraRelated::Services::IZoomCameraService>();
    if (_zoomPoint) {
        zoom->Zoom(_zoomPoint->Position(), 0.0f, engine::Ease::Linear, true).Forget();
    }
    if (_cat) {
        _cat->GenerateBubbles();
    }
    if (_soapContainer) {
        _soapContainer->Initialize();
    }
    if (_cat) {
        co_await _cat->Show();
    }
    // Show takes no token, so cancellation during it is noticed only here.
    if (token.IsCancellationRequested() || !_objectsController) {
        _entering = false;
        co_return;
    }
    co_await _objectsController->ShowObject(token);
    if (token.IsCancellationRequested()) {
        _entering = false;
        co_return;
    }
    // A fresh wash starts with no coverage and its lather gain still to be earned.
    _washingProgress = 0;
    _soaped = false;
    if (_itemPicker) {
        _itemPicker->SetZPosition(_cat ? _cat->CatZOffset() : 0.0f);
        _itemPicker->Enable();
    }
    _active = true;
    _entering = false;
    if (auto overlay = Get<CameraRelated::Services::IOverlayRendererService>()) {
        overlay->SetOverlayCameraState(true);
    }
    ChangeHeaderParts(true);
}

void WashingZone::OnPicked() {
    // The new source cancels a shelf return still running from an earlier release, so showing and
    // hiding do not compete.
    OnPickedAsync(NewWashSource()).Forget();
}

engine::Task<> WashingZone::OnPickedAsync(engine::CancellationToken token) {
    ChangeHeaderParts(false);
    if (_washingZoomPoint) {
        Get<CameraRelated::Services::IZoomCameraService>()
            ->Zoom(*_washingZoomPoint, 0.2f, engine::Ease::Linear, false)
            .Forget();
    }
    if (_objectsController) {
        co_await _objectsController->HideObjects(true, token);
    }
}

void WashingZone::OnReleased() {
    OnReleasedAsync(NewWashSource()).Forget();
}

// Brings the header parts back at once, but shows the shelf only after the camera has returned.
engine::Task<> WashingZone::OnReleasedAsync(engine::CancellationToken token) {
    ChangeHeaderParts(true);
    if (_zoomPoint) {
        const engine::Vector3 point = _zoomPoint->Position();
        co_await Get<CameraRelated::Services::IZoomCameraService>()
            ->Return(0.0f, point, engine::Ease::Linear, false, token)
            .NoThrow();
    }
    // Return does not throw on cancellation, so this test keeps the shelf hidden when another tool
    // was picked meanwhile.
    if (token.IsCancellationRequested() || !_objectsController) {
        co_return;
    }
    co_await _objectsController->ShowObject(token);
}

// Pays the share fixed at entry, whatever the reason; the reason goes only to the log.
void WashingZone::Gain(const char* reason) {
    if (!_washingProperty) {
        return;
    }
    _washingProperty->UpdateLevelValue(_washingProgressUpdate);
    engine::Log::Info("WashingZone: {0} gain {1}, washing {2}", std::string(reason), _washingProgressUpdate,
                      _washingProperty->Level().Value());
}

void WashingZone::OnBubbleFilled(float progress) {
    _washingProgress = progress;
    engine::Log::Info("WashingZone: coverage {0}", progress);
    // Coverage can drop and cross the threshold again, so _soaped limits the lather gain to one
    // per wash.
    if (progress >= SOAPING_TRASHOLD && !_soaped) {
        _soaped = true;
        Gain("lather");
    }
}

void WashingZone::OnCatCleared() {
    // No flag guards this gain: each CatCleared event pays one share.
    Gain("rinse");
}

void WashingZone::Exit() {
    if (!_subscribed) {
        return;
    }
    ExitAsync().Forget();
}

// The exit header stands in while the cat hides and is removed at the end. The steps after the
// wait are skipped if the zone was destroyed meanwhile.
engine::Task<> WashingZone::ExitAsync() {
    _active = false;
    auto header = Get<UI::Components::HeaderComponent::Header>();
    if (header) {
        header->RemoveVisualSetup(_headerSetup);
        header->AddVisualSetup(_headerSetupOnExit);
    }
    if (auto overlay = Get<CameraRelated::Services::IOverlayRendererService>()) {
        overlay->SetOverlayCameraState(false);
    }
    // The latest step's token is reused rather than renewed; without a source, the destroy token
    // serves.
    const engine::CancellationToken token =
        _cancellationTokenSource ? _cancellationTokenSource->Token() : DestroyToken();
    if (_objectsController) {
        _objectsController->HideObjects(false, token).Forget();
    }
    if (_itemPicker) {
        _itemPicker->Disable();
    }
    if (_soapContainer) {
        _soapContainer->Release();
    }
    if (_cat) {
        co_await _cat->Hide(false);
    }
    if (DestroyToken().IsCancellationRequested()) {
        co_return;
    }
    // Pays for a wash that was begun but never reached the lather threshold; zero coverage earns
    // nothing.
    if (!_soaped && _washingProgress > 0) {
        Gain("exit");
    }
    // Reset after the test above, and needed by the next entry, which works out its share from
    // this value.
    _washingProgress = 0;
    _soaped = false;
    if (_mainCat && _catExitZone) {
        const engine::Vector3 exit = _catExitZone->Position();
        _mainCat->GetTransform().SetPosition(engine::Vector3(exit.x, CAT_DROP_HIGHT, exit.z));
        _mainCat->StateChangeRequest(Cat::CatFallRequest(engine::Vector3(0, -1, 0)));
        // The camera goes back to its height and depth from entry but takes the exit's x: exit x 4
        // and a saved (1, 3, -10) give (4, 3, -10).
        Get<CameraRelated::Services::IZoomCameraService>()
            ->Return(0.0f, engine::Vector3(exit.x, _defaultCameraPosition.y, _defaultCameraPosition.z),
                     engine::Ease::Linear, false)
            .Forget();
    }
    if (header) {
        header->RemoveVisualSetup(_headerSetupOnExit);
    }
    // Left until the cat has hidden, because HideObjects was started on this token and an earlier
    // cancel would reach it.
    CancelWashSource();
    engine::Log::Info("WashingZone: wash ended");
}

void WashingZone::ChangeHeaderParts(bool active) {
    // Stops a late pick or release from switching header parts after the game has moved to another
    // state.
    if (!InInteractionState()) {
        return;
    }
    auto header = Get<UI::Components::HeaderComponent::Header>();
    if (!header) {
        return;
    }
    if (auto* button = header->CloseButton()) {
        button->GetGameObject().SetActive(active);
    }
    if (auto* soft = header->SoftCurrencyPanel()) {
        soft->GetGameObject().SetActive(active);
    }
    if (auto* hard = header->HardCurrencyPanel()) {
        hard->GetGameObject().SetActive(active);
    }
}

void WashingZone::OnDestroy() {
    // Undoes what Start set up, and only if Start got that far; the wash source is cancelled in
    // either case.
    if (_subscribed) {
        if (_clickableObject) {
            _clickableObject->OnClick().Remove(this, &WashingZone::OnClick);
        }
        if (_cat) {
            _cat->CatCleared().Remove(this, &WashingZone::OnCatCleared);
            _cat->BubbleFilled().Remove(this, &WashingZone::OnBubbleFilled);
            _cat->Hide(true).Forget();
        }
        if (_itemPicker) {
            _itemPicker->OnPicked().Remove(this, &WashingZone::OnPicked);
            _itemPicker->OnReleased().Remove(this, &WashingZone::OnReleased);
            _itemPicker->Disable();
        }
        if (_soapContainer) {
            _soapContainer->Release();
        }
        if (auto collector = Get<GameStateService::IInteractionZoneCollector>()) {
            collector->Unregister(*this);
        }
    }
    CancelWashSource();
}

}  // namespace game::WashingZone

ENGINE_REGISTER_COMPONENT(game::WashingZone::WashingZone);
