/*
 * Shows a level as a bar fill, a bar colour and, on large changes, a highlight and a punch of the
 * icon. UpdatePropertyLevel turns the level into a whole percentage and does all its work only
 * when that differs from the last one. Set supplies the icon, the normal colour and the type that
 * a click reports.
 */
#include "game/Hud/UI/Root/Components/PropertyPanel/PropertyLevelView.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/json/FieldVisitor.h"
#include "engine/tween/Tweens.h"

namespace game::UI::Root::Components::PropertyPanel {

// Rounds up, so a small remainder still shows as 1. The 1e-4 absorbs float error: 0.07f times 100
// is slightly above 7 and would become 8, but gives 7 here, while 0.071 gives 8.
int PropertyLevelView::Percentage(float level) {
    const double scaled = static_cast<double>(level) * 100.0;
    return static_cast<int>(std::ceil(scaled - 1e-4));
}

void PropertyLevelView::Awake() {
    // Looked up on this object instead of being a serialized field; without a button the view just
    // takes no clicks.
    _button = engine::Ref<engine::ui::Button>(GetGameObject().GetComponent<engine::ui::Button>());
    if (engine::ui::Button* button = _button.Get()) {
        button->OnClick().Add(this, &PropertyLevelView::HandleClick);
    }
}

void PropertyLevelView::OnDestroy() {
    if (engine::ui::Button* button = _button.Get()) {
        button->OnClick().Remove(this, &PropertyLevelView::HandleClick);
    }
    _fillAmountTweener.Kill();
    _scaleTweener.Kill();
}

void PropertyLevelView::HandleClick() {
    _onPropertyClicked(_propertyType);
}

void PropertyLevelView::Set(Properties::PropertyType type, std::shared_ptr<engine::Sprite> icon,
                            const engine::Color& color) {
    _propertyType = type;
    engine::ui::Image* image = _iconImage.Get();
    if (image && icon) {
        image->SetSprite(std::move(icon));
    }
    // Only stored: the bar takes this colour at the next change of percentage that is not low.
    _defaultColor = color;
}

void PropertyLevelView::UpdatePropertyLevel(float level, float duration) {
    const int percentage = Percentage(level);
    // Changes within the same percent are dropped, which also lets a running animation go on
    // undisturbed.
    if (percentage == _prevValue) {
        return;
    }
    const int previous = _prevValue;
    _prevValue = percentage;
    const int jump = std::abs(percentage - previous);
    // Only the fill is clamped: at 120 percent the bar is full, while the highlight still gets
    // 120.
    const float fraction = std::clamp(static_cast<float>(percentage) / 100.0f, 0.0f, 1.0f);
    // The lower bound is both the least fill and the low threshold, and a percentage equal to it
    // counts as low.
    const bool low = _progressBarFillMinMax.x >= static_cast<float>(percentage);
    if (jump > HighlightJump) {
        if (PropertyHighlight* highlight = _highlight.Get()) {
            highlight->Highlight(low, percentage);
        }
    }
    engine::ui::Image* progress = _progress.Get();
    if (!progress) {
        return;
    }
    progress->SetColor(low ? _lowPropertyColor : _defaultColor);
    // Stops the earlier animations so that two never drive the same fill or scale. The new fill
    // starts from wherever the bar stands.
    _fillAmountTweener.Kill();
    _scaleTweener.Kill();
    const float minFill = _progressBarFillMinMax.x / 100.0f;
    const float maxFill = _progressBarFillMinMax.y / 100.0f;
    // Maps 0 to 100 percent onto the bar's range: with bounds 10 and 90, a level of 0.25 fills 0.1
    // + 0.25 * 0.8 = 0.3.
    _targetFill = minFill + fraction * (maxFill - minFill);
    engine::Ref<engine::ui::Image> target(progress);
    _fillAmountTweener =
        engine::Tweens::To([target] { return target.Get() ? target.Get()->FillAmount() : 0.0f; },
                           [target](const float& value) {
                               if (engine::ui::Image* image = target.Get()) {
                                   image->SetFillAmount(value);
                               }
                           },
                           _targetFill, duration)
            .SetLink(*progress);
    if (jump > HighlightJump) {
        if (engine::ui::Image* icon = _iconImage.Get()) {
            engine::Transform& transform = icon->GetTransform();
            // A punch killed midway leaves the icon at an odd scale, which the next punch would
            // take as its start, so it is reset first.
            transform.SetLocalScale(engine::Vector3(1, 1, 1));
            _scaleTweener =
                engine::Tweens::PunchScale(transform, engine::Vector3(0.2f, 0.2f, 0.1f), duration, 2, 1);
        }
    }
}

void PropertyLevelView::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_progressBarFillMinMax));
    v(ENGINE_FIELD(_highlight));
    v(ENGINE_FIELD(_iconImage));
    v(ENGINE_FIELD(_progress));
    v(ENGINE_FIELD(_lowPropertyColor));
}

ENGINE_REGISTER_COMPONENT(PropertyLevelView);

}  // namespace game::UI::Root::Components::PropertyPanel
