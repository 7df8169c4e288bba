/*
 * Keeps one on/off flag and shows it through a knob, a background colour and a blink object. A
 * press flips the flag and animates to the new state, while SetStartSetting applies a given state
 * at once. Both paths reparent the knob to the anchor of the new state and finish by raising
 * OnSwitch. SetStartSetting also records the blink's scale, which later animations grow back to,
 * so it belongs before the first press.
 */
#include "game/Hud/UI/Components/Switcher/Switcher.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/json/FieldVisitor.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace game::UI::Components::Switcher {

namespace {

// The image reference is captured by value and checked on each read and write, so the tween does
// nothing visible if the image is gone.
engine::Tween ColorTo(const engine::Ref<engine::ui::Image>& image, const engine::Color& color,
                      float duration) {
    return engine::Tweens::To([image] { return image ? image->GetColor() : engine::Color(); },
                              [image](const engine::Color& value) {
                                  if (engine::ui::Image* target = image.Get()) {
                                      target->SetColor(value);
                                  }
                              },
                              color, duration);
}

}  // namespace

void Switcher::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(_blink));
    visitor(ENGINE_FIELD(_blinks));
    visitor(ENGINE_FIELD(_knob));
    visitor(ENGINE_FIELD(_knobOffTransform));
    visitor(ENGINE_FIELD(_knobOnTransform));
    visitor(ENGINE_FIELD(_knobActiveColor));
    visitor(ENGINE_FIELD(_knobInactiveColor));
    visitor(ENGINE_FIELD(_backgroundImage));
    visitor(ENGINE_FIELD(_backgroundActiveColor));
    visitor(ENGINE_FIELD(_backgroundInactiveColor));
}

void Switcher::Awake() {
    _button = GetComponent<engine::ui::Button>();
    if (engine::ui::Button* button = _button.Get()) {
        // The handle is kept because OnDestroy needs it to remove exactly this listener.
        _clickHandle = button->OnClick().Add([this] { OnPressed(); });
    }
}

void Switcher::OnDestroy() {
    if (engine::ui::Button* button = _button.Get()) {
        button->OnClick().Remove(_clickHandle);
    }
    _sequence.Kill();
}

void Switcher::OnPressed() {
    _active = !_active;
    UpdateAnimated();
}

void Switcher::AttachKnob() {
    engine::ui::Image* knob = _knob.Get();
    // The parent is chosen by the flag, so _active must be updated before this is called.
    engine::Transform* anchor = (_active ? _knobOnTransform : _knobOffTransform).Get();
    if (knob == nullptr || anchor == nullptr) {
        return;
    }
    engine::Transform& transform = knob->GetTransform();
    // The world position is kept across the change of parent, so the knob stays where it is seen
    // and can slide from there.
    const engine::Vector3 world = transform.Position();
    transform.SetParent(anchor, true);
    if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(&transform)) {
        // Placed under the anchor, then moved back: the toolkit keeps that move, and the later moves
        // to the anchor, as the anchored position.
        rect->Place();
        transform.SetPosition(world);
    }
}

void Switcher::UpdateAnimated() {
    // A press during an animation drops the old sequence; the new one starts from the current
    // position and colours.
    _sequence.Kill();
    _sequence = engine::Tweens::Sequence();
    _sequence.SetLink(*this);
    const engine::Vector3 blinkTarget = _active ? _blinkScale : engine::Vector3::zero;
    if (engine::GameObject* blink = _blink.Get()) {
        blink->SetActive(_active);
    }
    AttachKnob();

    if (engine::ui::Image* knob = _knob.Get()) {
        // Local zero is the anchor itself, since AttachKnob has just made the anchor the knob's
        // parent.
        _sequence.Append(
            engine::Tweens::LocalMove(knob->GetTransform(), engine::Vector3::zero, SWITCH_DURATION)
                .SetEase(engine::Ease::InSine));
        // Joined, not appended, so that colour and movement run over the same SWITCH_DURATION.
        _sequence.Join(ColorTo(_knob, _active ? _knobActiveColor : _knobInactiveColor, SWITCH_DURATION));
    }
    if (_backgroundImage) {
        _sequence.Join(ColorTo(_backgroundImage, _active ? _backgroundActiveColor : _backgroundInactiveColor,
                               SWITCH_DURATION));
    }
    if (engine::GameObject* blink = _blink.Get()) {
        _sequence.Join(
            engine::Tweens::Scale(blink->GetTransform(), blinkTarget, SWITCH_DURATION).OnComplete([this] {
                // The punch belongs to switching on only; after a switch-off the blink has shrunk
                // to zero.
                if (_active) {
                    PunchBlinks();
                }
            }));
    }
    // Raised as soon as the animation is set up, so listeners get the new state without waiting
    // for it to end.
    OnSwitch.Raise(_active);
}

void Switcher::PunchBlinks() {
    for (const engine::Ref<engine::ui::Image>& image : _blinks) {
        if (engine::ui::Image* target = image.Get()) {
            engine::Transform& transform = target->GetTransform();
            // The punch is relative to each image's current scale and runs outside _sequence.
            engine::Tweens::PunchScale(transform, transform.LocalScale() * 1.2f, 0.75f, 3, 1.0f);
        }
    }
}

void Switcher::SetStartSetting(bool isToggleOn) {
    _active = isToggleOn;
    if (engine::GameObject* blink = _blink.Get()) {
        blink->SetActive(_active);
    }
    AttachKnob();
    if (engine::ui::Image* knob = _knob.Get()) {
        engine::Transform& transform = knob->GetTransform();
        // Places the knob on its new anchor directly, undoing the world position that AttachKnob
        // preserved.
        transform.SetLocalPosition(engine::Vector3::zero);
        transform.SetLocalScale(engine::Vector3::one);
        knob->SetColor(_active ? _knobActiveColor : _knobInactiveColor);
    }
    if (engine::ui::Image* background = _backgroundImage.Get()) {
        background->SetColor(_active ? _backgroundActiveColor : _backgroundInactiveColor);
    }
    if (engine::GameObject* blink = _blink.Get()) {
        // Must read the full resting scale: after a switch-off animation it would be zero, and the
        // blink could no longer grow.
        _blinkScale = blink->GetTransform().LocalScale();
    }
    // Listeners are told of the starting state too, even if it equals the previous one, so they
    // need to be subscribed before this call to receive it.
    OnSwitch.Raise(_active);
}

}  // namespace game::UI::Components::Switcher

ENGINE_REGISTER_COMPONENT(game::UI::Components::Switcher::Switcher);
