/*
 * Runs one tutorial step around a button that can arrive late, be replaced or be covered by a
 * modal. Attach takes the button and starts ShowTutorial, which can suspend for modals and then
 * for a short delay, and reads the state again after each wait. WatchModals looks every frame and,
 * when a modal opens over a raised button, lowers it and starts a new show. _showing tells whether
 * a show is under way, while _isCompleted is set once and stops later shows. Complete starts the
 * fade-out and records the step without waiting for the fade.
 */
#include "game/Hud/TutorialSystem/BathPropertyButtonTutorialStepExecutor.h"

#include <functional>
#include <utility>

#include "engine/async/Wait.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/rx/FrameStreams.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"

namespace game::TutorialSystem {

using Pointer = engine::Id<engine::ui::Image, TUTORIAL_POINTER_ID>;
using Background = engine::Id<engine::GameObject, TUTORIAL_BACKGROUND_ID>;

void BathPropertyButtonTutorialStepExecutor::Initialize() {
    if (Get<ITutorialService>()->IsStepCompleted(STEP)) {
        return;
    }
    _modalWatch.Add(engine::EveryUpdate().Subscribe([this] { WatchModals(); }));
    TutorialButtonTarget& target = *Get<BathPropertyButtonTarget>();
    // ButtonSet tells only of buttons set from now on, so one that was there earlier is picked up
    // by the direct read below.
    _buttonSetHandle = target.ButtonSet().Add([this](engine::ui::Button& button) { Attach(button); });
    if (engine::ui::Button* button = target.Button()) {
        Attach(*button);
    }
}

void BathPropertyButtonTutorialStepExecutor::Attach(engine::ui::Button& button) {
    // The held button coming again is ignored; otherwise it would get a second click handler and a
    // second show.
    if (_isCompleted || _propertyButton.Get() == &button) {
        return;
    }
    // A new main screen: the step moves to its button.
    Detach();
    _propertyButton = &button;
    _clickHandle = button.OnClick().Add(this, &BathPropertyButtonTutorialStepExecutor::Complete);
    ShowTutorial(false).Forget();
}

// Must run before _propertyButton and _clickHandle are overwritten, because the old click handler
// is removed through both.
void BathPropertyButtonTutorialStepExecutor::Detach() {
    _sequence.Kill();
    _tween.Kill();
    if (engine::ui::Button* old = _propertyButton.Get()) {
        old->OnClick().Remove(_clickHandle);
    }
    RemoveButtonParts();
    _showing = false;
    _propertyButton = nullptr;
}

// With isRepeat false this does the whole raise and then the first bounce; with true it skips to
// the bounce, which is how the sequence's last callback keeps the pointer moving.
engine::Task<> BathPropertyButtonTutorialStepExecutor::ShowTutorial(bool isRepeat) {
    if (_isCompleted) {
        co_return;
    }
    engine::ui::Image& pointer = *Get<Pointer>();
    if (!isRepeat) {
        engine::ui::Button* button = _propertyButton.Get();
        if (!button) {
            co_return;
        }
        const engine::CancellationToken token = Get<engine::Lifetime>()->Token();
        if (AnyModalOpen()) {
            // Raised above them, the button would take taps meant for the modals and move the game behind.
            std::function<bool()> noModal = [this] { return !AnyModalOpen(); };
            co_await engine::WaitUntil(std::move(noModal), token);
            // The button may have been replaced or destroyed during the wait, so the pointer taken
            // before it is not used again.
            button = _propertyButton.Get();
            if (_isCompleted || !button) {
                co_return;
            }
        }
        // Set before the delay, so that WatchModals also reacts to a modal that opens while the
        // delay runs.
        _showing = true;
        Get<Background>()->SetActive(true);
        _buttonCanvas = &button->GetGameObject().AddComponent<engine::ui::Canvas>();
        co_await engine::Delay(RAISE_DELAY, token);
        button = _propertyButton.Get();
        engine::ui::Canvas* canvas = _buttonCanvas.Get();
        // Each condition answers something that can happen during the delay: Complete sets
        // _isCompleted, Lower and Detach clear _showing, and RemoveButtonParts drops the canvas.
        if (_isCompleted || !_showing || !button || !canvas) {
            co_return;
        }
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(BUTTON_SORTING_ORDER);
        _buttonGraphicRaycaster = &button->GetGameObject().AddComponent<engine::ui::GraphicRaycaster>();
        pointer.GetTransform().SetParent(&button->GetTransform(), false);
        // Also clears the offset left by a bounce that was killed midway; without it the next
        // bounce would take that height as its rest position.
        pointer.GetTransform().SetLocalPosition(engine::Vector3::zero);
        pointer.GetGameObject().SetActive(true);
        engine::Color color = pointer.GetColor();
        color.a = 0.0f;
        pointer.SetColor(color);
        engine::Ref<engine::ui::Image> image(&pointer);
        _tween = engine::Tweens::ToAlpha([image] { return image ? image->GetColor() : engine::Color(); },
                                         [image](const engine::Color& c) {
                                             if (image) {
                                                 image->SetColor(c);
                                             }
                                         },
                                         1.0f, FADE_DURATION)
                     .SetLink(pointer);
    }
    engine::ui::RectTransform* rect = pointer.GetRectTransform();
    if (!rect) {
        co_return;
    }
    engine::Ref<engine::ui::RectTransform> pointerRect(rect);
    // The rest height is read anew for each bounce. From y = 0 the pointer rises to 50 in 0.3 s,
    // returns to 0 in 0.3 s and pauses 0.3 s, a cycle of 0.9 s. The second tween ends exactly at
    // y, so repeats do not drift.
    const float y = rect->AnchoredPosition().y;
    auto getY = [pointerRect] { return pointerRect ? pointerRect->AnchoredPosition().y : 0.0f; };
    auto setY = [pointerRect](const float& value) {
        if (pointerRect) {
            pointerRect->SetAnchoredPosition({pointerRect->AnchoredPosition().x, value});
        }
    };
    // The closing callback builds a fresh sequence in _sequence instead of looping this one, so
    // killing the held sequence before its callback ends the bouncing.
    _sequence = engine::Tweens::Sequence()
                    .Append(engine::Tweens::To(getY, setY, y + BOUNCE_HEIGHT, BOUNCE_DURATION))
                    .Append(engine::Tweens::To(getY, setY, y, BOUNCE_DURATION))
                    .AppendInterval(BOUNCE_PAUSE)
                    .AppendCallback([this] { ShowTutorial(true).Forget(); })
                    .SetLink(pointer);
}

bool BathPropertyButtonTutorialStepExecutor::AnyModalOpen() const {
    using Core::NavigatorUtils::NavigatorsID;
    // A queue that the scene does not have counts as closed.
    const auto open = [](const auto& queue) { return queue && queue->Current() != nullptr; };
    return open(Get<ModalQueue<NavigatorsID::OffersHorizontal>>()) ||
           open(Get<ModalQueue<NavigatorsID::RootModalsHorizontal>>()) ||
           open(Get<ModalQueue<NavigatorsID::GameHorizontalModalsNavigator>>());
}

void BathPropertyButtonTutorialStepExecutor::WatchModals() {
    // Lower clears _showing, so while the new show waits for the modals this condition stays false
    // and no further show is started each frame.
    if (_showing && !_isCompleted && AnyModalOpen()) {
        Lower();
        ShowTutorial(false).Forget();
    }
}

// Hides everything at once, without a fade. Unlike Detach it keeps the button and its click
// handler, so the next show can raise the same button.
void BathPropertyButtonTutorialStepExecutor::Lower() {
    _showing = false;
    _sequence.Kill();
    _tween.Kill();
    Get<Pointer>()->GetGameObject().SetActive(false);
    Get<Background>()->SetActive(false);
    RemoveButtonParts();
}

void BathPropertyButtonTutorialStepExecutor::Complete() {
    if (_isCompleted) {
        return;
    }
    // Set first, so that a second tap, a waiting show or a bounce repeat returns early from here
    // on.
    _isCompleted = true;
    _showing = false;
    HideTutorial();
    Get<ITutorialService>()->SetStepCompleted(STEP, false);
}

// Fades the pointer from its present alpha to 0 in 0.2 s. The background and the button's canvas
// stay until the fade completes, and only then are removed together.
void BathPropertyButtonTutorialStepExecutor::HideTutorial() {
    _tween.Kill();
    _sequence.Kill();
    engine::Ref<engine::ui::Image> image(Get<Pointer>().get());
    _tween = engine::Tweens::ToAlpha([image] { return image ? image->GetColor() : engine::Color(); },
                                     [image](const engine::Color& c) {
                                         if (image) {
                                             image->SetColor(c);
                                         }
                                     },
                                     0.0f, FADE_DURATION)
                 .OnComplete([this, image] {
                     if (image) {
                         image->GetGameObject().SetActive(false);
                     }
                     Get<Background>()->SetActive(false);
                     RemoveButtonParts();
                 });
    if (image) {
        _tween.SetLink(*image);
    }
}

// Clears both references after destroying, so a second call, such as Detach after Lower, finds
// nothing to do.
void BathPropertyButtonTutorialStepExecutor::RemoveButtonParts() {
    if (_buttonGraphicRaycaster.Get()) {
        engine::Object::Destroy(_buttonGraphicRaycaster);
    }
    if (_buttonCanvas.Get()) {
        engine::Object::Destroy(_buttonCanvas);
    }
    _buttonGraphicRaycaster = nullptr;
    _buttonCanvas = nullptr;
}

// The click and button handlers, the frame watch and the tween callbacks all hold `this`, so each
// is cut off here.
void BathPropertyButtonTutorialStepExecutor::LateDispose() {
    if (engine::ui::Button* button = _propertyButton.Get()) {
        button->OnClick().Remove(_clickHandle);
    }
    Get<BathPropertyButtonTarget>()->ButtonSet().Remove(_buttonSetHandle);
    _modalWatch.Dispose();
    _sequence.Kill();
    _tween.Kill();
}

}  // namespace game::TutorialSystem
