/*
 * Listens to the clicks of the ClickableObject on its own object from Start to OnDestroy and
 * exchanges the material's colour with a stored one, so every second click brings the first colour
 * back.
 */
#include "game/Player/Cat/StandIns/ClickColorToggle.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/json/FieldVisitor.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"

namespace game::Cat {

void ClickColorToggle::Start() {
    if (auto* clickable = GetComponent<PropsInteraction::ClickableObject>()) {
        // The callback captures this, so the handle is kept for OnDestroy to remove it before the
        // component is gone.
        _clickHandle = clickable->OnClick().Add([this] { Toggle(); });
    }
}

void ClickColorToggle::OnDestroy() {
    if (auto* clickable = GetComponent<PropsInteraction::ClickableObject>()) {
        clickable->OnClick().Remove(_clickHandle);
    }
}

void ClickColorToggle::Toggle() {
    // Counts the click even when there is no renderer to recolour.
    ++_clicks;
    if (auto* renderer = GetComponent<engine::MeshRenderer>()) {
        // Copied before SetColor overwrites it; a reference would lose the old colour.
        const engine::Color current = renderer->GetMaterial().GetColor();
        renderer->GetMaterial().SetColor(_otherColor);
        _otherColor = current;
    }
}

void ClickColorToggle::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(_otherColor));
}

}  // namespace game::Cat

ENGINE_REGISTER_COMPONENT(game::Cat::ClickColorToggle);
