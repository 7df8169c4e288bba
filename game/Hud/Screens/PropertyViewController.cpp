/*
 * Takes a need's sprite, colour and live level from the properties service once at start, then
 * lets the level's change listener drive the bar. _property ties the two ends together: it is set
 * only when the need was found, and LateDispose unhooks the listener only then.
 */
#include "game/Hud/Screens/PropertyViewController.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace game::Screens {

using UI::Root::Components::PropertyPanel::PropertyLevelView;

void PropertyViewController::Initialize() {
    _view = engine::Ref<PropertyLevelView>(Get<PropertyLevelView>().get());
    _propertyType = *Get<Properties::PropertyType>();
    const auto& propertiesService = Get<Properties::IPropertiesService>();
    PropertyLevelView* view = _view.Get();
    if (!view) {
        return;
    }
    auto sprite = propertiesService->GetPropertySprite(_propertyType);
    const engine::Color color = propertiesService->GetPropertyColor(_propertyType);
    _property = propertiesService->GetPropertyByType(_propertyType);
    // A missing need still gives the bar its icon and colour, but no level and no listener.
    if (!_property) {
        engine::Log::Error("PropertyViewController: no need of type " + ToString(_propertyType));
        view->Set(_propertyType, std::move(sprite), color);
        return;
    }
    _property->Level().AddOnChangeListener({this, &PropertyViewController::HandleLevelChanged});
    view->Set(_propertyType, std::move(sprite), color);
    // The first level gets one frame's time as its duration, so the bar does not creep up from its
    // old value.
    view->UpdatePropertyLevel(_property->Level().Value(), engine::Time::DeltaTime());
}

void PropertyViewController::LateDispose() {
    if (_property) {
        _property->Level().RemoveOnChangeListener({this, &PropertyViewController::HandleLevelChanged});
    }
}

void PropertyViewController::HandleLevelChanged(const float& level, const float& /*previous*/) {
    if (PropertyLevelView* view = _view.Get()) {
        view->UpdatePropertyLevel(level, ChangeDuration);
    }
}

}  // namespace game::Screens
