/*
 * Keeps visualisers grouped by the need type they report and passes activity changes to one group
 * at a time. Registering appends without a duplicate check; unregistering removes the first entry
 * that refers to the same object.
 */
#include "game/Care/Properties/PropertyVisualizingService.h"

#include <algorithm>

#include "game/Care/Properties/PropertyVisualizer.h"

namespace game::Properties {

void PropertyVisualizingService::RegisterPropertyVisualizer(PropertyVisualizer& visualizer) {
    _propertyVisualizers[visualizer.PropertyType()].emplace_back(visualizer);
}

void PropertyVisualizingService::UnregisterPropertyVisualizer(PropertyVisualizer& visualizer) {
    const auto found = _propertyVisualizers.find(visualizer.PropertyType());
    if (found == _propertyVisualizers.end()) {
        return;
    }
    // Looked up again by key because an ordered_map iterator gives const access to its value; the
    // key exists, so nothing is inserted.
    auto& list = _propertyVisualizers[visualizer.PropertyType()];
    const auto it = std::find_if(list.begin(), list.end(), [&](const engine::Ref<PropertyVisualizer>& ref) {
        return ref.GetObject() == &visualizer;
    });
    if (it != list.end()) {
        list.erase(it);
    }
}

void PropertyVisualizingService::SetPropertyVisualizerActivity(PropertyType type, bool isActive) {
    const auto found = _propertyVisualizers.find(type);
    if (found == _propertyVisualizers.end()) {
        return;
    }
    // Iterates over a copy, so a visualiser that registers or unregisters during SetActivity
    // cannot invalidate the loop.
    const std::vector<engine::Ref<PropertyVisualizer>> list = found->second;
    for (const engine::Ref<PropertyVisualizer>& visualizer : list) {
        PropertyVisualizer::SetActivity(visualizer, isActive);
    }
}

std::size_t PropertyVisualizingService::Count(PropertyType type) const {
    const auto found = _propertyVisualizers.find(type);
    return found == _propertyVisualizers.end() ? 0 : found->second.size();
}

}  // namespace game::Properties
