/*
 * Plays the entrance of a pop-up each time it is enabled: the background image fills up, then the
 * content elements pop in one after another. OnEnable raises OnScreenLoaded and starts
 * AppearAnimation without waiting for it. The animation runs as one sequence kept in
 * _appearSequence, which a new run or OnDestroy kills.
 */
#include "game/UI/Root/PopUps/BackgroundPopUpScreen.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/json/FieldVisitor.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

namespace game::UI::Root::PopUps {

void BackgroundPopUpScreen::OnEnable() {
    StackScreen::OnEnable();
    OnScreenLoaded.Raise();
    // The task is not awaited, so OnScreenLoaded does not mean that the entrance has finished.
    AppearAnimation().Forget();
}

void BackgroundPopUpScreen::OnDestroy() {
    _appearSequence.Kill();
}

void BackgroundPopUpScreen::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(_backgroundImage));
    visitor(ENGINE_FIELD(_screenContent));
}

engine::Task<void> BackgroundPopUpScreen::AppearAnimation() {
    _defaultScales.clear();
    // The tween callbacks capture this local reference by value, so they can test whether the
    // image still exists without touching the screen.
    engine::Ref<engine::ui::Image> background = _backgroundImage;
    if (engine::ui::Image* image = background.Get()) {
        image->SetFillAmount(0.0f);
    }
    // Each element's own scale must be saved before it is set to zero, because the pop-in below
    // uses it as the end value.
    for (const engine::Ref<engine::Transform>& element : _screenContent) {
        if (engine::Transform* transform = element.Get()) {
            _defaultScales[transform] = transform->LocalScale();
            transform->SetLocalScale(engine::Vector3::zero);
        }
    }
    _appearSequence.Kill();
    _appearSequence = engine::Tweens::Sequence();
    _appearSequence.SetLink(*this);
    if (background) {
        // If the image goes away midway, the getter reports 1.0, the end value, and the setter
        // does nothing.
        _appearSequence.Append(
            engine::Tweens::To([background] { return background ? background->FillAmount() : 1.0f; },
                               [background](const float& fill) {
                                   if (engine::ui::Image* image = background.Get()) {
                                       image->SetFillAmount(fill);
                                   }
                               },
                               1.0f, BACKGROUND_FILL_SECONDS));
    }
    for (const engine::Ref<engine::Transform>& element : _screenContent) {
        if (engine::Transform* transform = element.Get()) {
            // Append, not Join, makes the elements pop one by one in list order; three elements
            // take three times CONTENT_POP_SECONDS after the fill.
            _appearSequence.Append(
                engine::Tweens::Scale(*transform, _defaultScales[transform], CONTENT_POP_SECONDS)
                    .SetEase(engine::Ease::OutBack));
        }
    }
    // The wait holds its own handle, since a later run puts another sequence into the member.
    engine::Sequence sequence = _appearSequence;
    co_await sequence.WithCancellation(DestroyToken());
}

}  // namespace game::UI::Root::PopUps

ENGINE_REGISTER_COMPONENT(game::UI::Root::PopUps::BackgroundPopUpScreen);
