#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "engine/json/Fields.h"
#include "game/Care/Properties/IPropertiesService.h"
#include "game/Care/Properties/IProperty.h"
#include "game/Care/Properties/IPropertyVisualizingService.h"
#include "game/Data/PropertyType.h"

namespace game::Properties {

// A component on the cat that shows one need: it follows the need's level from its start and is known to
// the visualiser registry. Without its services (the cat in a scene that has no needs) it stays idle. A
// visualiser that is given more derives from engine::UsesMore<PropertyVisualizer, ...>.
class PropertyVisualizer : public engine::Component,
                           public engine::Uses<engine::Optional<IPropertiesService>,
                                               engine::Optional<IPropertyVisualizingService>> {
public:
    static constexpr const char* LOST_ACCESS = "PropertyVisualizer lost access (Missing exception)";

    Properties::PropertyType PropertyType() const noexcept { return _propertyType; }
    void SetPropertyType(Properties::PropertyType type) noexcept { _propertyType = type; }
    // Switches the visualiser's object on or off, then enables or disables it; a destroyed one is only
    // logged.
    static void SetActivity(const engine::Ref<PropertyVisualizer>& visualizer, bool isActive);

    virtual void EnableVisualizer() {}
    virtual void DisableVisualizer() {}
    virtual void HandlePropertyLevelChanged(float newLevel, float oldLevel) = 0;

    void Start() override;
    void OnDestroy() override;
    ENGINE_FIELDS(PropertyVisualizer);

protected:
    // Null where the needs are not bound (a scene without them): the visualiser then does nothing.
    IPropertiesService* Needs() const { return Get<engine::Optional<IPropertiesService>>().get(); }
    IPropertyVisualizingService* Visualizing() const {
        return Get<engine::Optional<IPropertyVisualizingService>>().get();
    }

    // The need shown; null when the needs service has none of the type.
    const std::shared_ptr<IProperty>& Property() const noexcept { return _property; }

private:
    void OnLevelChanged(const float& newLevel, const float& oldLevel);

    Properties::PropertyType _propertyType = Properties::PropertyType::Mood;
    std::shared_ptr<IProperty> _property;
    bool _registered = false;
};

}  // namespace game::Properties
