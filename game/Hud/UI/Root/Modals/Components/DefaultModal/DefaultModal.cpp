/*
 * Animates a queued modal's panel in and out and reports each finished step to the base screen.
 * OnAppear and OnDisappear set whether taps are taken, then start a step that runs three tweens
 * together and awaits one of them. The steps share one cancellation source and one set of tween
 * handles, so starting a step first cancels the one before it. The close buttons all lead to one
 * virtual handler, which dequeues through the navigator.
 */
#include "game/Hud/UI/Root/Modals/Components/DefaultModal/DefaultModal.h"

#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/json/FieldVisitor.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "packages/navigation/Queue/QueueNavigator.h"

namespace game::UI::Root::Modals::Components {

void DefaultModal::Awake() {
    QueueScreen::Awake();
    if (engine::ui::Image* background = _background.Get()) {
        // Remembers how the image was set up before SetTakesTaps first overwrites the flag; read
        // any later, it could be the value a closing step left behind.
        _backgroundTakesTaps = background->RaycastTarget();
    }
}

void DefaultModal::Start() {
    QueueScreen::Start();
    for (const engine::Ref<engine::ui::Button>& button : _closeButtons) {
        if (engine::ui::Button* closeButton = button.Get()) {
            // The handler is virtual, so a subclass's override runs even though the base method is
            // named here. OnDestroy must name the same method to detach it.
            closeButton->OnClick().Add(this, &DefaultModal::HandleCloseButtonClick);
        }
    }
}

void DefaultModal::OnDestroy() {
    for (const engine::Ref<engine::ui::Button>& button : _closeButtons) {
        if (engine::ui::Button* closeButton = button.Get()) {
            closeButton->OnClick().Remove(this, &DefaultModal::HandleCloseButtonClick);
        }
    }
    CancelAll();
}

void DefaultModal::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(_background));
    visitor(ENGINE_FIELD(_popup));
    visitor(ENGINE_FIELD(_popupCanvasGroup));
    visitor(ENGINE_FIELD(_lowerModal));
    visitor(ENGINE_FIELD(_closeButtons));
}

void DefaultModal::HandleCloseButtonClick() {
    if (Navigation::Queue::QueueNavigator* navigator = Navigator()) {
        // Takes the front of the queue, without naming this modal.
        navigator->Dequeue();
    }
}

void DefaultModal::OnAppear(const OnComplete& onComplete) {
    SetTakesTaps(true);
    // Each appearance starts from the hidden place, even when the previous slide was cut halfway.
    // A lower modal then travels from -136 to -40, which is 96 units, and an ordinary one the full
    // 136.
    SetPanelPosition(0.0f, HIDDEN_OFFSET);
    RunStep(_lowerModal ? LOWER_MODAL_OFFSET : SHOWN_OFFSET, CANVAS_GROUP_ALPHA_ACTIVE, onComplete, true)
        .Forget();
}

void DefaultModal::OnDisappear(const OnComplete& onComplete) {
    // Taps go off before the slide begins, so a second press during the half second cannot dequeue
    // another modal. The position is not reset here: a panel cut at -50 slides on from -50.
    SetTakesTaps(false);
    RunStep(HIDDEN_OFFSET, CANVAS_GROUP_ALPHA_INACTIVE, onComplete, false).Forget();
}

// Takes onComplete by value because the coroutine outlives the call that passed it in; a reference
// could dangle by the time the animation ends.
engine::Task<void> DefaultModal::RunStep(float targetOffset, float targetAlpha, OnComplete onComplete,
                                         bool appear) {
    engine::CancellationToken token = NewStep();
    // When a newer step or destruction cancels the token, execution does not get past this await,
    // so the base step below is not reached for a cut animation.
    co_await AnimatePopup(targetOffset, targetAlpha, ANIMATION_SECONDS, token);
    if (appear) {
        // The qualified base calls finish the step; unqualified ones would enter the overrides
        // above and start animating again.
        QueueScreen::OnAppear(onComplete);
    } else {
        QueueScreen::OnDisappear(onComplete);
    }
}

void DefaultModal::SetTakesTaps(bool takes) {
    if (engine::ui::CanvasGroup* group = _popupCanvasGroup.Get()) {
        group->SetInteractable(takes);
        group->SetBlocksRaycasts(takes);
    }
    if (engine::ui::Image* background = _background.Get()) {
        // A background that was not a raycast target to begin with stays that way when the modal
        // is shown; true is restored only where it was true.
        background->SetRaycastTarget(takes && _backgroundTakesTaps);
    }
}

// The running step is cancelled: its completion does not run, the new step owns the panel.
engine::CancellationToken DefaultModal::NewStep() {
    if (_cancellationTokenSource) {
        // The old step is cancelled before its source is disposed and replaced; its token would
        // otherwise never signal, and two steps would go on side by side.
        _cancellationTokenSource->Cancel();
        _cancellationTokenSource->Dispose();
    }
    _cancellationTokenSource = std::make_unique<engine::CancellationTokenSource>();
    return _cancellationTokenSource->Token();
}

engine::Task<void> DefaultModal::AnimatePopup(float targetOffset, float targetAlpha, float duration,
                                              engine::CancellationToken token) {
    // Clears whatever the previous step left running, so that no two tweens write the same offset
    // or alpha. It also runs on the first step, when the handles hold no tween yet.
    KillTweens();
    engine::Ref<DefaultModal> self(this);
    if (engine::ui::Image* background = _background.Get()) {
        engine::Ref<engine::ui::Image> image(background);
        _backgroundTween =
            engine::Tweens::ToAlpha([image] { return image ? image->GetColor() : engine::Color(); },
                                    [image](const engine::Color& color) {
                                        if (engine::ui::Image* target = image.Get()) {
                                            // The target is the popup's alpha times 0.8: shown
                                            // gives 1 * 0.8 = 0.8, and hidden gives 0.
                                            target->SetColor(color);
                                        }
                                    },
                                    targetAlpha * BACKGROUND_ALPHA_SHARE, duration);
    }
    // The getter supplies the starting value, so the slide begins wherever the panel is now. The
    // Ref makes both callbacks harmless once the modal is gone.
    _moveTween = engine::Tweens::To([self] { return self ? self->PanelOffset() : 0.0f; },
                                    [self](const float& offset) {
                                        if (DefaultModal* modal = self.Get()) {
                                            modal->SetPanelOffset(offset);
                                        }
                                    },
                                    targetOffset, duration);
    engine::Ref<engine::ui::CanvasGroup> group = _popupCanvasGroup;
    _fadeTween = engine::Tweens::To([group] { return group ? group->Alpha() : 0.0f; },
                                    [group](const float& alpha) {
                                        if (engine::ui::CanvasGroup* target = group.Get()) {
                                            target->SetAlpha(alpha);
                                        }
                                    },
                                    targetAlpha, duration);
    // Awaits a local copy of the handle, because a newer step may overwrite the member meanwhile.
    // Waiting for the fade alone is enough: the three tweens start together with the same
    // duration. It also times the step when there is no canvas group, as the callbacks then merely
    // do nothing.
    engine::Tween fade = _fadeTween;
    co_await fade.WithCancellation(std::move(token));
}

float DefaultModal::PanelOffset() const {
    engine::ui::Image* popup = _popup.Get();
    // Without a popup the offset reads 0, the same as a panel resting in its ordinary place.
    if (popup == nullptr) {
        return 0.0f;
    }
    if (engine::ui::RectTransform* rect = popup->GetRectTransform()) {
        return rect->AnchoredPosition().y;
    }
    return popup->GetTransform().LocalPosition().y;
}

// The panel's rect, or its local position when its object has a plain transform.
void DefaultModal::SetPanelPosition(float x, float y) {
    engine::ui::Image* popup = _popup.Get();
    if (popup == nullptr) {
        return;
    }
    if (engine::ui::RectTransform* rect = popup->GetRectTransform()) {
        rect->SetAnchoredPosition(engine::Vector2(x, y));
        return;
    }
    engine::Transform& transform = popup->GetTransform();
    // Keeps the depth, since the slide concerns x and y only.
    transform.SetLocalPosition(engine::Vector3(x, y, transform.LocalPosition().z));
}

void DefaultModal::SetPanelOffset(float y) {
    engine::ui::Image* popup = _popup.Get();
    if (popup == nullptr) {
        return;
    }
    engine::ui::RectTransform* rect = popup->GetRectTransform();
    // Passes the current x back in, so the tween moves the panel vertically and leaves its column
    // alone.
    SetPanelPosition(rect ? rect->AnchoredPosition().x : popup->GetTransform().LocalPosition().x, y);
}

// Unlike NewStep it leaves no source behind, as no further step is expected. The waiting step is
// cancelled before its tweens are killed, so it ends as cancelled and not as completed.
void DefaultModal::CancelAll() {
    if (_cancellationTokenSource) {
        _cancellationTokenSource->Cancel();
        _cancellationTokenSource->Dispose();
        _cancellationTokenSource.reset();
    }
    KillTweens();
}

void DefaultModal::KillTweens() {
    _moveTween.Kill();
    _fadeTween.Kill();
    _backgroundTween.Kill();
}

}  // namespace game::UI::Root::Modals::Components

ENGINE_REGISTER_COMPONENT(game::UI::Root::Modals::Components::DefaultModal);
