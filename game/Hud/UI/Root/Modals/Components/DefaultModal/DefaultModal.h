#pragma once

#include <memory>
#include <vector>
#include "engine/json/Fields.h"

#include "engine/async/Task.h"
#include "engine/core/CancellationToken.h"
#include "engine/core/CancellationTokenSource.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "packages/navigation/Queue/QueueScreen.h"

namespace game::UI::Root::Modals::Components {

// The base of queued modals: the panel slides up from 136 units below its place and fades in over a
// dimming background when shown, and slides down and fades out when taken away (0.5 s each); every
// close button closes the modal through its navigator. A closing modal takes no taps: they reach what
// lies under it. A new step stops the running one; destroying the modal stops it without completing it.
class DefaultModal : public Navigation::Queue::QueueScreen {
    ENGINE_COMPONENT(DefaultModal)

public:
    static constexpr float HIDDEN_OFFSET = -136.0f;
    static constexpr float SHOWN_OFFSET = 0.0f;
    static constexpr float LOWER_MODAL_OFFSET = -40.0f;
    static constexpr float CANVAS_GROUP_ALPHA_INACTIVE = 0.0f;
    static constexpr float CANVAS_GROUP_ALPHA_ACTIVE = 1.0f;
    static constexpr float ANIMATION_SECONDS = 0.5f;
    static constexpr float BACKGROUND_ALPHA_SHARE = 0.8f;

    void OnAppear(const OnComplete& onComplete) override;
    void OnDisappear(const OnComplete& onComplete) override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    ENGINE_FIELDS(DefaultModal);

    // Closes the modal (Navigator()->Dequeue()); subclasses record their answer first.
    virtual void HandleCloseButtonClick();

    // The panel's vertical offset (anchored Y of its rect).
    float PanelOffset() const;

private:
    engine::Task<void> RunStep(float targetOffset, float targetAlpha, OnComplete onComplete, bool appear);
    engine::Task<void> AnimatePopup(float targetOffset, float targetAlpha, float duration,
                                    engine::CancellationToken token);
    engine::CancellationToken NewStep();
    void SetTakesTaps(bool takes);
    void SetPanelPosition(float x, float y);
    void SetPanelOffset(float y);
    void CancelAll();
    void KillTweens();

    engine::Ref<engine::ui::Image> _background;
    engine::Ref<engine::ui::Image> _popup;
    engine::Ref<engine::ui::CanvasGroup> _popupCanvasGroup;
    bool _lowerModal = false;
    std::vector<engine::Ref<engine::ui::Button>> _closeButtons;
    bool _backgroundTakesTaps = true;

    std::unique_ptr<engine::CancellationTokenSource> _cancellationTokenSource;
    engine::Tween _moveTween;
    engine::Tween _fadeTween;
    engine::Tween _backgroundTween;
};

}  // namespace game::UI::Root::Modals::Components
