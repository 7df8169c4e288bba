/*
 * Runs an interaction from entry to exit. OnEntry settles the arguments and starts Enter as a
 * detached task, which waits for the cat and then fills the references that SwitchItem and OnExit
 * look up later. SwitchItem serves both directions: entry switches items off or on, exit switches
 * the disabled ones back. Two separate signals stop the waits: the lifetime token for the cat in
 * Enter, the cancellation source for the delay in OnExit. Dispose raises both.
 */
#include "game/Player/GameStateService/States/Interaction/InteractionZoneState.h"

#include "engine/async/Wait.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/OperationCanceled.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatFinishMovementRequest.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatInteractionRequest.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatResetStateRequest.h"

namespace game::GameStateService::States::Interaction {

namespace {

// Accepts null, which SwitchItem passes when the interaction screen is gone.
void SetActive(engine::GameObject* object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

// Splits the items by their number: up to and including CAMERA an item counts only in
// ItemsToDisable, above it only in ItemsToEnable. A new enumerator's place therefore decides which
// list takes notice of it.
bool ActsOnDisable(GameplayInteractionItems item) {
    return static_cast<int>(item) <= static_cast<int>(GameplayInteractionItems::CAMERA);
}

}  // namespace

InteractionZoneState::InteractionZoneState()
    : BaseGameplayState(Get<InputRelated::InputStateService>(),
                        Get<CameraRelated::Services::ICameraStateService>(),
                        Get<engine::Id<Navigation::Stack::StackNavigator, "GameHorizontalStackNavigator">>(),
                        Get<engine::Id<Navigation::Stack::StackNavigator, "GameVericalStackNavigator">>()) {}

void InteractionZoneState::OnEntry() {
    // The cast gives null for missing arguments and for arguments of another type; the replacement
    // keeps just the entry point, so Enter can use its arguments unchecked.
    _interactionArgs = std::dynamic_pointer_cast<InteractionStateArgs>(args);
    if (!_interactionArgs) {
        _interactionArgs = std::make_shared<InteractionStateArgs>(args ? args->EntryPoint : std::string());
    }
    // Each entry gets a new source, so that a cancel from an earlier round cannot cut this round's
    // exit delay short.
    _cancellationTokenSource.emplace();
    // The arguments go in as a shared pointer by value: Enter keeps them alive through its wait
    // even if OnExit clears _interactionArgs meanwhile.
    Enter(_interactionArgs, _lifetime.Token()).Forget();
}

engine::Task<> InteractionZoneState::Enter(std::shared_ptr<InteractionStateArgs> entryArgs,
                                           engine::CancellationToken token) {
    Cat::Cat* cat = nullptr;
    try {
        // The single suspension point of the entry. On cancellation the handler returns without
        // touching a member; otherwise the rest runs through in one go.
        cat = co_await Get<Cat::ISpawnCatService>()->GetCatAsync(token);
    } catch (const engine::OperationCanceled&) {
        co_return;  // the state is going away
    }
    // The cat can be null here; the entry then carries on and the cat's own items do nothing.
    _cat = engine::Ref<Cat::Cat>(cat);
    if (cat) {
        cat->StateChangeRequest(Cat::CatInteractionRequest{});
    }
    Get<CameraRelated::Services::IGameCameraScrollerService>()->ForceScrollingDisable();
    engine::Log::Info("Interaction start by:" + entryArgs->EntryPoint);

    // Must be read before the push below, after which the interaction screen is the current one
    // and the cast to MainScreen would fail.
    Navigation::Stack::StackScreen* current = horizontalNavigator->Current();
    auto* mainScreen = dynamic_cast<UI::Root::Screens::MainScreen*>(current);
    _mainScreen = engine::Ref<UI::Root::Screens::MainScreen>(mainScreen);
    if (mainScreen) {
        mainScreen->ManualActivation = true;
    } else {
        engine::Log::Warning("InteractionZoneState: the current screen is not the main screen");
    }
    _interactionScreen = engine::Ref<UI::Root::Screens::InteractionScreen>(
        &horizontalNavigator->Push<UI::Root::Screens::InteractionScreen>());

    // Items on the wrong side are passed over without notice: CAMERA in ItemsToDisable locks the
    // scrolling, while CAMERA in ItemsToEnable has no effect.
    for (GameplayInteractionItems item : entryArgs->ItemsToDisable) {
        if (ActsOnDisable(item)) {
            SwitchItem(item, false);
        }
    }
    // Has to follow the push, because the panels are looked up on the screen stored there.
    for (GameplayInteractionItems item : entryArgs->ItemsToEnable) {
        if (!ActsOnDisable(item)) {
            SwitchItem(item, true);
        }
    }
    // Runs last, so the action finds the screen pushed and the items already switched.
    if (entryArgs->OnEntryAction) {
        entryArgs->OnEntryAction();
    }
}

// Looks up the cat and the screen anew on each call, since either may have gone between entry and
// exit; a missing target turns its case into a no-op.
void InteractionZoneState::SwitchItem(GameplayInteractionItems item, bool status) {
    Cat::Cat* cat = _cat.Get();
    UI::Root::Screens::InteractionScreen* screen = _interactionScreen.Get();
    switch (item) {
        case GameplayInteractionItems::UI:
            // The vertical screen is whichever is current at the time of the call, the main screen
            // the one remembered at entry.
            if (Navigation::Stack::StackScreen* vertical = verticalNavigator->Current()) {
                vertical->GetGameObject().SetActive(status);
            }
            if (UI::Root::Screens::MainScreen* main = _mainScreen.Get()) {
                main->GetGameObject().SetActive(status);
            }
            break;
        case GameplayInteractionItems::INPUT:
            inputStateService->SetInputState(status ? InputRelated::InputState::INPUT
                                                    : InputRelated::InputState::BLOCK);
            break;
        case GameplayInteractionItems::CAT_STATE:
            if (cat && status) {
                cat->StateChangeRequest(Cat::CatResetStateRequest(false));
            } else if (cat) {
                cat->StateChangeRequest(Cat::CatFinishMovementRequest{});
            }
            break;
        case GameplayInteractionItems::CAT_VISIBILITY:
            if (cat) {
                cat->GetGameObject().SetActive(status);
            }
            break;
        case GameplayInteractionItems::CAT_RAGDOLL:
            // Only switching on acts; with status false this case does nothing.
            if (cat && status) {
                cat->SetupForInteraction();
            }
            break;
        case GameplayInteractionItems::CAMERA:
            cameraStateService->SetCameraState(status ? CameraRelated::Services::CameraState::DEFAULT
                                                      : CameraRelated::Services::CameraState::LOCK_SCROLLING);
            break;
        case GameplayInteractionItems::PROPERTY:
            SetActive(screen ? screen->PropertyPanel() : nullptr, status);
            break;
        case GameplayInteractionItems::CART_CONTROLS:
            SetActive(screen ? screen->CartControls() : nullptr, status);
            break;
        case GameplayInteractionItems::DUMMY_CONTROL:
            SetActive(screen ? screen->DummyControl() : nullptr, status);
            break;
        case GameplayInteractionItems::SLEEPING_CONTROLS:
            SetActive(screen ? screen->SleepingControls() : nullptr, status);
            break;
    }
}

engine::Task<> InteractionZoneState::OnExit() {
    if (Cat::Cat* cat = _cat.Get()) {
        cat->StateChangeRequest(Cat::CatResetStateRequest(false));
    }
    // Pop takes off whatever is on top, so it runs only while an interaction screen is there and
    // the one pushed at entry still exists. If another screen has been put over it, nothing is
    // popped.
    if (dynamic_cast<UI::Root::Screens::InteractionScreen*>(horizontalNavigator->Current()) &&
        _interactionScreen.Get()) {
        horizontalNavigator->Pop();
    }
    _interactionScreen = {};

    // The arguments and the token are copied into locals before the wait, so that the check after
    // it needs no member of a state that may already be destroyed.
    const std::shared_ptr<InteractionStateArgs> exitArgs = _interactionArgs;
    const engine::CancellationToken token =
        _cancellationTokenSource ? _cancellationTokenSource->Token() : engine::CancellationToken{};
    const float delay = exitArgs ? exitArgs->ExitDelay : 0.0f;
    // NoThrow turns a cancel into a status instead of an exception. The token is asked as well, to
    // catch a cancel that the status does not report.
    const engine::WaitStatus status = co_await engine::Delay(delay, token).NoThrow();
    if (status == engine::WaitStatus::Canceled || token.IsCancellationRequested()) {
        co_return;  // disposed: the state may be gone
    }
    if (exitArgs) {
        if (exitArgs->OnExitAction) {
            exitArgs->OnExitAction();
        }
        // Undoes just the items that entry switched off: CAMERA, for example, went to
        // LOCK_SCROLLING there and returns to DEFAULT here. ItemsToEnable is not walked again.
        for (GameplayInteractionItems item : exitArgs->ItemsToDisable) {
            if (ActsOnDisable(item)) {
                SwitchItem(item, true);
            }
        }
    }
    _interactionArgs = nullptr;
}

void InteractionZoneState::Dispose() {
    BaseGameplayState::Dispose();
    _lifetime.End();
    // Cancel comes before the source is dropped, because it is what wakes a waiting exit delay.
    // The reset leaves the optional empty, so a second call skips this block.
    if (_cancellationTokenSource) {
        if (!_cancellationTokenSource->IsCancellationRequested()) {
            _cancellationTokenSource->Cancel();
        }
        _cancellationTokenSource->Dispose();
        _cancellationTokenSource.reset();
    }
}

}  // namespace game::GameStateService::States::Interaction
