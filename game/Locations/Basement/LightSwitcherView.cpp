/*
 * Subscribes a lamp to the light flag and applies each value to its renderer. Awake settles which
 * renderer is driven, Start subscribes, and OnDestroy ends the subscription, whose callback holds
 * a bare pointer to this component.
 */
#include "game/Locations/Basement/LightSwitcherView.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "engine/render/Renderer.h"

namespace game::Locations::Basement {

void LightSwitcherView::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_renderer));
    v(ENGINE_FIELD(_lightMaterial));
    v(ENGINE_FIELD(_darkMaterial));
    v(ENGINE_FIELD(_switchActive));
}

void LightSwitcherView::Awake() {
    // A renderer set in the template wins; otherwise the one on this object is used.
    if (!_renderer.Get()) {
        _renderer = GetComponent<engine::Renderer>();
    }
}

void LightSwitcherView::Start() {
    if (const auto& light = Get<engine::Optional<GameLocations::ILightSwitcherService>>()) {
        _disposable = light->IsLight().Subscribe([this](bool isLight) { SwitchView(isLight); });
    }
}

void LightSwitcherView::OnDestroy() {
    if (_disposable) {
        _disposable->Dispose();
        _disposable.reset();
    }
}

void LightSwitcherView::SwitchView(bool isLight) {
    engine::Renderer* renderer = _renderer.Get();
    if (!renderer) {
        return;
    }
    if (_switchActive) {
        renderer->GetGameObject().SetActive(isLight);
        return;
    }
    // A lamp without a swatch for the new state keeps its present material.
    if (engine::Renderer* swatch = isLight ? _lightMaterial.Get() : _darkMaterial.Get()) {
        renderer->SetSharedMaterial(swatch->SharedMaterial());
    }
}

}  // namespace game::Locations::Basement

ENGINE_REGISTER_COMPONENT(game::Locations::Basement::LightSwitcherView);
