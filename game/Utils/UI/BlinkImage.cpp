/*
 * Fades an image's alpha in an endless loop: Awake looks for the image if no reference was set,
 * Start builds the sequence and OnDestroy kills it.
 */
#include "game/Utils/UI/BlinkImage.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/json/FieldVisitor.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace game::Utils::UI {

void BlinkImage::Awake() {
    if (!_image) {
        _image = GetComponent<engine::ui::Image>();
    }
}

void BlinkImage::Start() {
    _sequence.Kill(false);
    engine::ui::Image* image = _image.Get();
    if (!image) {
        return;
    }
    // The tween callbacks hold a Ref, not the raw pointer, so once the image is gone they read a
    // default colour and write nothing.
    const engine::Ref<engine::ui::Image> ref(image);
    auto get = [ref] { return ref ? ref->GetColor() : engine::Color(); };
    auto set = [ref](const engine::Color& c) {
        if (ref) {
            ref->SetColor(c);
        }
    };
    _sequence = engine::Tweens::Sequence();
    // With _duration 2 the three fades take 0, 1 and 1 s.
    _sequence.Append(engine::Tweens::ToAlpha(get, set, _minFade, 0.0f))
        .Append(engine::Tweens::ToAlpha(get, set, 1.0f, 0.5f * _duration))
        .Append(engine::Tweens::ToAlpha(get, set, _minFade, 0.5f * _duration))
        .SetLoops(-1)
        .SetLink(*this);
}

void BlinkImage::OnDestroy() {
    _sequence.Kill(false);
}

void BlinkImage::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_image));
    v(ENGINE_FIELD(_minFade));
    v(ENGINE_FIELD(_duration));
}

ENGINE_REGISTER_COMPONENT(BlinkImage);

}  // namespace game::Utils::UI
