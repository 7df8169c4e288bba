/*
 * Ties the tab's button to its TabClicked event and animates the back picture as the tab is
 * selected or deselected. The click listener lives from Start to OnDestroy. One tween handle
 * serves both the punch and the fade, so each change of state first kills whatever the previous
 * one started.
 */
#include "game/Hud/UI/Root/Screens/ShopScreen/TabButton.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/json/FieldVisitor.h"
#include "engine/tween/Tweens.h"

namespace game::UI::Root::Screens {

void TabButton::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_connectedFeatureType));
    v(ENGINE_FIELD(_button));
    v(ENGINE_FIELD(_back));
}

void TabButton::Start() {
    if (engine::ui::Button* button = _button.Get()) {
        button->OnClick().Add(this, &TabButton::HandleClick);
    }
}

void TabButton::OnDestroy() {
    _fadeTween.Kill();
    if (engine::ui::Button* button = _button.Get()) {
        button->OnClick().Remove(this, &TabButton::HandleClick);
    }
}

void TabButton::HandleClick() {
    TabClicked.Raise(_connectedFeatureType);
}

void TabButton::SetBackStatus(bool selected) {
    _fadeTween.Kill();
    engine::ui::Image* back = _back.Get();
    if (!back) {
        return;
    }
    engine::Transform& transform = back->GetTransform();
    // A punch killed midway can leave the picture off its normal size, so both branches start from
    // scale one.
    transform.SetLocalScale(engine::Vector3::one);
    engine::Ref<engine::ui::Image> image(back);
    if (selected) {
        // An earlier fade leaves the alpha below 1, and a finished one also leaves the object
        // inactive; both are undone before the punch starts.
        engine::Color color = back->GetColor();
        color.a = 1.0f;
        back->SetColor(color);
        back->GetGameObject().SetActive(true);
        _fadeTween =
            engine::Tweens::PunchScale(transform, engine::Vector3(0.1f, 0.1f, 0.1f), PUNCH_SECONDS, 10, 1.0f);
        _fadeTween.SetLink(back->GetGameObject());
        return;
    }
    // These callbacks run on later frames, when the image may be gone, so they hold a Ref and
    // check it at each use.
    _fadeTween = engine::Tweens::ToAlpha([image] { return image ? image->GetColor() : engine::Color(); },
                                         [image](const engine::Color& color) {
                                             if (engine::ui::Image* target = image.Get()) {
                                                 target->SetColor(color);
                                             }
                                         },
                                         0.0f, FADE_OUT_SECONDS);
    _fadeTween.SetLink(back->GetGameObject());
    _fadeTween.OnComplete([image] {
        if (engine::ui::Image* target = image.Get()) {
            target->GetGameObject().SetActive(false);
        }
    });
}

}  // namespace game::UI::Root::Screens

ENGINE_REGISTER_COMPONENT(game::UI::Root::Screens::TabButton);
