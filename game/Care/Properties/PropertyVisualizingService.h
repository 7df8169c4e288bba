/*
 * Declares the meeting point of the need visualisers: a registry by type, a shared command that
 * asks them to decide again, and a shared lock flag. Visualisers subscribe to the command and read
 * the lock themselves.
 */
#pragma once

#include <vector>

#include <tsl/ordered_map.h>

#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "game/Care/Properties/IPropertyVisualizingService.h"

namespace game::Properties {

class PropertyVisualizingService final : public IPropertyVisualizingService {
    ENGINE_TYPE_NAME(PropertyVisualizingService)

public:
    engine::ReactiveCommand<>& PropertyUpdated() override { return _propertyUpdated; }
    bool LockerHandleProperty() const override { return _locker; }
    void RegisterPropertyVisualizer(PropertyVisualizer& visualizer) override;
    void UnregisterPropertyVisualizer(PropertyVisualizer& visualizer) override;
    void SetPropertyVisualizerActivity(PropertyType type, bool isActive) override;
    void SetLockerHandlePropertyStatus(bool status) override { _locker = status; }

    std::size_t Count(PropertyType type) const;

private:
    tsl::ordered_map<PropertyType, std::vector<engine::Ref<PropertyVisualizer>>> _propertyVisualizers;
    engine::ReactiveCommand<> _propertyUpdated;
    // The service does not act on this flag; visualisers must check it before they react to a
    // level change.
    bool _locker = false;
};

}  // namespace game::Properties
