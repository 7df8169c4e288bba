/*
 * Keeps a level equal to the mean of its parts by listening to each part's level.
 */
#include "game/Care/Properties/CombinedProperty.h"

#include "engine/core/Log.h"

namespace game::Properties {

CombinedProperty::CombinedProperty(std::vector<std::shared_ptr<IProperty>> parts)
    : IProperty(0.0f), _combinedProperties(std::move(parts)) {
    for (const std::shared_ptr<IProperty>& part : _combinedProperties) {
        part->Level().AddOnChangeListener({this, &CombinedProperty::Recompute});
    }
    Recompute(0, 0);
}

// The parts are shared and may outlive this object, so the same listener pairs must be removed
// here.
CombinedProperty::~CombinedProperty() {
    for (const std::shared_ptr<IProperty>& part : _combinedProperties) {
        part->Level().RemoveOnChangeListener({this, &CombinedProperty::Recompute});
    }
}

void CombinedProperty::UpdateLevelValue(float) {
    engine::Log::Error("Trying to update combined property");
}

void CombinedProperty::Recompute(const float&, const float&) {
    // Avoids dividing by zero; the level stays 0.
    if (_combinedProperties.empty()) {
        return;
    }
    float sum = 0;
    for (const std::shared_ptr<IProperty>& part : _combinedProperties) {
        sum += part->Progress();
    }
    // Sets the level directly because UpdateLevelValue refuses changes. Parts at 0.2 and 0.6 give
    // 0.4.
    level.Set(sum / static_cast<float>(_combinedProperties.size()));
}

}  // namespace game::Properties
