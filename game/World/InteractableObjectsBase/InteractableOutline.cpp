/*
 * Prepares a mesh outline once, leaves it disabled and starts an endless pulse of its colour and
 * width. ShowOutline and HideOutline do not touch the pulse; they switch the outline on or off and
 * publish the new visibility.
 */
#include "game/World/InteractableObjectsBase/InteractableOutline.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/json/FieldVisitor.h"
#include "engine/render/MeshOutline.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"

namespace game::InteractableObjectsBase {

// In 8-bit channels this is 255, 235, 4: 235/255 = 0.9216 and 4/255 = 0.0157.
const engine::Color InteractableOutline::BASE_COLOR{1.0f, 0.92156863f, 0.015686275f, 1.0f};

void InteractableOutline::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_renderers));
    v(ENGINE_FIELD(_outline));
}

engine::MeshOutline* InteractableOutline::Outline() const {
    return _outline.Get();
}

void InteractableOutline::Start() {
    engine::MeshOutline* outline = _outline.Get();
    if (_renderers.empty() || !outline) {
        return;
    }
    std::vector<engine::Renderer*> renderers;
    // Empty references are skipped, so Setup receives only renderers that exist.
    for (const auto& renderer : _renderers) {
        if (renderer.Get()) {
            renderers.push_back(renderer.Get());
        }
    }
    outline->Setup(renderers);
    outline->SetOutlineColor(BASE_COLOR);
    outline->SetOutlineWidth(START_WIDTH);
    outline->SetMode(engine::OutlineMode::OutlineAll);
    outline->SetEnabled(false);

    // The tween callbacks hold a Ref and check it on each call, because the outline may be gone
    // while the pulse still runs.
    engine::Ref<engine::MeshOutline> target = outline;
    auto getColor = [target] { return target.Get() ? target.Get()->OutlineColor() : BASE_COLOR; };
    auto setColor = [target](const engine::Color& c) {
        if (engine::MeshOutline* o = target.Get()) {
            o->SetOutlineColor(c);
        }
    };
    auto getWidth = [target] { return target.Get() ? target.Get()->OutlineWidth() : START_WIDTH; };
    auto setWidth = [target](const float& w) {
        if (engine::MeshOutline* o = target.Get()) {
            o->SetOutlineWidth(w);
        }
    };
    // If the hex text cannot be parsed, both colours are the same and only the width pulses.
    const engine::Color changeColor = engine::Color::FromHex(HEX_CHANGE_COLOR).value_or(BASE_COLOR);
    _pulse = engine::Tweens::Sequence();
    // The first 0.35 s hold the base colour while the width goes from 7.75 to 4; the next 0.35 s
    // blend to the change colour while it returns to 7.75. Yoyo then plays these 0.7 s backwards,
    // so a full cycle takes 1.4 s.
    _pulse.Append(engine::Tweens::To(getColor, setColor, BASE_COLOR, CYCLE_DURATION))
        .Join(engine::Tweens::To(getWidth, setWidth, END_WIDTH, CYCLE_DURATION))
        .Append(engine::Tweens::To(getColor, setColor, changeColor, CYCLE_DURATION))
        .Join(engine::Tweens::To(getWidth, setWidth, START_WIDTH, CYCLE_DURATION));
    _pulse.SetLoops(-1, engine::LoopType::Yoyo).SetLink(*this);
}

// Visibility is published even without a mesh outline, and after the outline has been switched, so
// subscribers find it already enabled.
void InteractableOutline::ShowOutline() {
    if (engine::MeshOutline* outline = _outline.Get()) {
        outline->SetEnabled(true);
    }
    _visibility.SetValue(true);
}

void InteractableOutline::HideOutline() {
    if (engine::MeshOutline* outline = _outline.Get()) {
        outline->SetEnabled(false);
    }
    _visibility.SetValue(false);
}

void InteractableOutline::OnDestroy() {
    _pulse.Kill(false);
}

}  // namespace game::InteractableObjectsBase

ENGINE_REGISTER_COMPONENT(game::InteractableObjectsBase::InteractableOutline);
