/*
 * Switches a street light by taps and makes its bulb flicker on the way on. Start subscribes
 * HandleClick to the clickable, HandleClick raises the busy flag and launches Switch without
 * waiting for it, and Switch lowers the flag once the light is settled. OnDestroy takes the
 * subscription back.
 */
#include "game/Locations/Street/Props/StreetLight.h"

#include "engine/async/Wait.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/json/FieldVisitor.h"
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"

namespace game::Locations::Street::Props {

void StreetLight::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_lightContainer), engine::Required);
    v(ENGINE_FIELD(_bulbLightFX), engine::Required);
    v(ENGINE_FIELD(_clickable), engine::Required);
}

void StreetLight::Start() {
    if (auto* clickable = _clickable.Get()) {
        _click = clickable->OnClick().Add(this, &StreetLight::HandleClick);
    }
}

void StreetLight::HandleClick() {
    if (_isBlinking) {
        return;
    }
    // Raised before Switch starts, so a second tap cannot launch another flicker over the same
    // bulb.
    _isBlinking = true;
    Switch().Forget();
}

void StreetLight::SetBulb(bool on) {
    if (engine::GameObject* bulb = _bulbLightFX.Get()) {
        bulb->SetActive(on);
    }
}

engine::Task<> StreetLight::Switch() {
    _isLight = !_isLight;
    if (engine::GameObject* light = _lightContainer.Get()) {
        light->SetActive(_isLight);
    }
    // Going dark has no flicker, so the next tap is accepted at once.
    if (!_isLight) {
        _isBlinking = false;
        co_return;
    }
    // The flicker ends with the light: a light gone meanwhile does nothing more.
    const engine::CancellationToken token = DestroyToken();
    // The bulb is lit at 0 ms, dark at 50, lit at 70, dark at 95 and lit at 105. An even number of
    // steps is what leaves it lit at the end.
    const int steps[] = {BLINK_DELAY, BLINK_MS, BLINK_SECOND_MS, BLINK_LAST_MS};
    bool on = true;
    SetBulb(on);
    for (const int milliseconds : steps) {
        const engine::WaitStatus waited = co_await engine::Delay(milliseconds / 1000.0f, token).NoThrow();
        if (waited == engine::WaitStatus::Canceled) {
            co_return;
        }
        on = !on;
        SetBulb(on);
    }
    _isBlinking = false;
}

void StreetLight::OnDestroy() {
    _sequence.Kill();
    if (auto* clickable = _clickable.Get()) {
        clickable->OnClick().Remove(_click);
    }
}

}  // namespace game::Locations::Street::Props

ENGINE_REGISTER_COMPONENT(game::Locations::Street::Props::StreetLight);
