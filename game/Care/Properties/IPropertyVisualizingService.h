#pragma once

#include "engine/rx/ReactiveCommand.h"
#include "game/Data/PropertyType.h"

namespace game::Properties {

class PropertyVisualizer;

// Knows every visualiser on the cat by its need, so that screens can switch them off and on, and holds
// the lock that freezes the idle replacements (the food screen, a play zone).
class IPropertyVisualizingService {
public:
    virtual ~IPropertyVisualizingService() = default;

    // Fired by an idle visualiser that gave up its idle: the others decide again.
    virtual engine::ReactiveCommand<>& PropertyUpdated() = 0;
    virtual bool LockerHandleProperty() const = 0;
    virtual void RegisterPropertyVisualizer(PropertyVisualizer& visualizer) = 0;
    virtual void UnregisterPropertyVisualizer(PropertyVisualizer& visualizer) = 0;
    virtual void SetPropertyVisualizerActivity(PropertyType type, bool isActive) = 0;
    virtual void SetLockerHandlePropertyStatus(bool status) = 0;
};

}  // namespace game::Properties
