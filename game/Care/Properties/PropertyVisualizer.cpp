/*
 * Ties a component to the level of one need: Start finds the need, listens to its level and
 * registers the visualiser, and OnDestroy undoes both. The need type is read once in Start, so
 * SetPropertyType must come earlier to have an effect.
 */
#include "game/Care/Properties/PropertyVisualizer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/json/FieldVisitor.h"

namespace game::Properties {

void PropertyVisualizer::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_propertyType));
}

void PropertyVisualizer::SetActivity(const engine::Ref<PropertyVisualizer>& visualizer, bool isActive) {
    PropertyVisualizer* self = visualizer.Get();
    if (!self || self->IsDestroyRequested()) {
        engine::Log::Error(LOST_ACCESS);
        return;
    }
    // The object is switched first, so DisableVisualizer runs when it has already been set
    // inactive.
    self->GetGameObject().SetActive(isActive);
    if (isActive) {
        self->EnableVisualizer();
    } else {
        self->DisableVisualizer();
    }
}

void PropertyVisualizer::Start() {
    if (!Needs() || !Visualizing()) {
        return;
    }
    _property = Needs()->GetPropertyByType(_propertyType);
    if (_property) {
        _property->Level().AddOnChangeListener({this, &PropertyVisualizer::OnLevelChanged});
    }
    // Registers even when no need of the type was found.
    Visualizing()->RegisterPropertyVisualizer(*this);
    _registered = true;
}

void PropertyVisualizer::OnDestroy() {
    // Set only after Start had both services, so an idle visualiser never dereferences a null
    // service here.
    if (_registered) {
        Visualizing()->UnregisterPropertyVisualizer(*this);
        _registered = false;
    }
    if (_property) {
        // The listener holds a raw this, so it must be removed before the component goes, with the
        // same pair that was added.
        _property->Level().RemoveOnChangeListener({this, &PropertyVisualizer::OnLevelChanged});
        _property.reset();
    }
}

void PropertyVisualizer::OnLevelChanged(const float& newLevel, const float& oldLevel) {
    HandlePropertyLevelChanged(newLevel, oldLevel);
}

}  // namespace game::Properties
