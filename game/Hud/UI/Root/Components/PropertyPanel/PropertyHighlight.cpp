/*
 * Shows a counting percentage for a while and then hides it, using two timers: _tweener runs the
 * text and _hideCall ends the display. Each Highlight cancels both before it starts them again, so
 * the latest call alone decides the text and the time of hiding. The callbacks reach the component
 * through a Ref and the views through null checks, so a missing view or a destroyed component is
 * skipped.
 */
#include "game/Hud/UI/Root/Components/PropertyPanel/PropertyHighlight.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/json/FieldVisitor.h"
#include "engine/tween/Tweens.h"

namespace game::UI::Root::Components::PropertyPanel {

void PropertyHighlight::Awake() {
    // The bar's controller may have started a highlight before this object woke.
    if (_hideCall.IsActive()) {
        return;
    }
    if (engine::ui::Image* border = _border.Get()) {
        border->SetColor(_defaultBorderColor);
    }
    if (engine::Transform* view = _progressView.Get()) {
        view->GetGameObject().SetActive(false);
    }
}

void PropertyHighlight::OnDestroy() {
    Cancel();
}

// Reads the view's own active flag, so it can be true while a parent is inactive; without a view
// it is false.
bool PropertyHighlight::IsShown() const {
    engine::Transform* view = _progressView.Get();
    return view && view->GetGameObject().ActiveSelf();
}

// Leaves the view and colours as they are: cancelling a shown highlight without starting another
// keeps it on screen.
void PropertyHighlight::Cancel() {
    _tweener.Kill();
    _hideCall.Kill();
}

void PropertyHighlight::Highlight(bool lowLevel, int value) {
    Cancel();
    if (engine::Transform* view = _progressView.Get()) {
        view->GetGameObject().SetActive(true);
    }
    // Counts from the previous target, even if that count was cut short: after a run to 80 stopped
    // at 30, a highlight of 50 counts from 80 down to 50.
    _shownValue = _prevValue;
    engine::Ref<PropertyHighlight> self(this);
    // The count takes one second of the two before the hide, so the final value stays readable for
    // about a second. The getter's 0 is only a fallback for a component that is gone.
    _tweener = engine::Tweens::To([self] { return self.Get() ? self.Get()->_shownValue : 0; },
                                  [self](const int& current) {
                                      PropertyHighlight* me = self.Get();
                                      if (!me) {
                                          return;
                                      }
                                      me->_shownValue = current;
                                      if (engine::ui::Text* text = me->_progress.Get()) {
                                          text->SetText(std::to_string(current) + "%");
                                      }
                                  },
                                  value, 1.0f)
                   .SetEase(engine::Ease::InQuad)
                   .SetLink(*this);
    _prevValue = value;
    const engine::Color& color = lowLevel ? _lowLevelBorderColor : _normalLevelBorderColor;
    if (engine::ui::Image* border = _border.Get()) {
        border->SetColor(color);
    }
    if (engine::ui::Image* background = _progressBackground.Get()) {
        background->SetColor(color);
    }
    // Scaled game time, like the rest of play; a newer highlight or the object's end cancels it.
    _hideCall = engine::Tweens::DelayedCall(
                    HighLightDelayAfterUpdate,
                    [self] {
                        if (PropertyHighlight* me = self.Get()) {
                            me->Hide();
                        }
                    },
                    false)
                    .SetLink(*this);
}

// Keeps _prevValue, so the next highlight counts on from the value shown last.
void PropertyHighlight::Hide() {
    if (engine::Transform* view = _progressView.Get()) {
        view->GetGameObject().SetActive(false);
    }
    if (engine::ui::Image* border = _border.Get()) {
        border->SetColor(_defaultBorderColor);
    }
}

void PropertyHighlight::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_border));
    v(ENGINE_FIELD(_progress));
    v(ENGINE_FIELD(_progressView));
    v(ENGINE_FIELD(_progressBackground));
    v(ENGINE_FIELD(_defaultBorderColor));
    v(ENGINE_FIELD(_lowLevelBorderColor));
    v(ENGINE_FIELD(_normalLevelBorderColor));
}

ENGINE_REGISTER_COMPONENT(PropertyHighlight);

}  // namespace game::UI::Root::Components::PropertyPanel
