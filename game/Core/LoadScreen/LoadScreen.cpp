/*
 * Animates a progress bar and a percent count towards the latest start-up progress. Each signal
 * goes to UpdateProgress, which stops the running tweens and starts two new ones from the values
 * reached so far. OnDestroy ends the subscription and the tweens, since their callbacks use this
 * object.
 */
#include "game/Core/LoadScreen/LoadScreen.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Format.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "engine/tween/Tweens.h"

namespace game::Core::LoadScreen {

void LoadScreen::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_bar));
    v(ENGINE_FIELD(_percent));
    v(ENGINE_FIELD(_percentFormat));
}

void LoadScreen::Start() {
    if (Get<engine::SignalBus>()) {
        _subscription = Get<engine::SignalBus>()->Subscribe<Signals::AppLoadingProgressSignal>(
            [this](const Signals::AppLoadingProgressSignal& signal) { HandleProgressUpdate(signal); });
    }
    if (engine::ui::Image* bar = _bar.Get()) {
        // Takes over the fill set on the image, so the first tween starts from what is on screen.
        _barFill = bar->FillAmount();
    }
}

void LoadScreen::OnDestroy() {
    if (Get<engine::SignalBus>() && _subscription.IsValid()) {
        Get<engine::SignalBus>()->TryUnsubscribe(_subscription);
    }
    if (engine::ui::Image* bar = _bar.Get()) {
        engine::Tweens::Kill(bar);
    }
    _barTweener.Kill();
    _tweener.Kill();
}

void LoadScreen::HandleProgressUpdate(const Signals::AppLoadingProgressSignal& signal) {
    UpdateProgress(signal.progress);
}

void LoadScreen::UpdateProgress(float progress) {
    if (engine::ui::Image* bar = _bar.Get()) {
        engine::Tweens::Kill(bar);
    }
    // The old tweens must stop first, or two would write the same value with different goals.
    _barTweener.Kill();
    _tweener.Kill();

    _barTweener = engine::Tweens::To([this] { return _barFill; },
                                     [this](const float& fill) {
                                         // Kept apart from the image, so the fill goes on counting
                                         // without a bar.
                                         _barFill = fill;
                                         if (engine::ui::Image* bar = _bar.Get()) {
                                             bar->SetFillAmount(fill);
                                         }
                                     },
                                     progress, BAR_TWEEN_SECONDS)
                      .SetTarget(_bar.Get() ? static_cast<const void*>(_bar.Get()) : this)
                      .SetLink(*this);

    const float percent = progress * 100.0f;
    // Casting a float that is not finite or does not fit an int is undefined, hence the check and
    // the clamp. The cast cuts off the fraction: 0.125 gives 12.5 and shows 12.
    const int target = std::isfinite(percent) ? static_cast<int>(std::clamp(percent, -1.0e9f, 1.0e9f)) : 0;
    // Copied because _progress is set to the target below; a getter reading the member later would
    // start the count at its end.
    const int shown = _progress;
    _tweener = engine::Tweens::To([shown] { return shown; }, [this](const int& value) { _progress = value; },
                                  target, COUNT_TWEEN_SECONDS)
                   .OnUpdate([this] { ShowPercent(_progress); })
                   .SetLink(*this);
    // Holds the target at once, until the tween's steps write the counted values over it.
    _progress = target;
}

void LoadScreen::ShowPercent(int percent) {
    _percentText = engine::Format(_percentFormat, percent);
    for (const engine::Ref<engine::ui::Text>& text : _percent) {
        // An unset reference is skipped, and the remaining fields still get the text.
        if (engine::ui::Text* field = text.Get()) {
            field->SetText(_percentText);
        }
    }
}

}  // namespace game::Core::LoadScreen

ENGINE_REGISTER_COMPONENT(game::Core::LoadScreen::LoadScreen);
