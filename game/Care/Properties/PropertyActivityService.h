#pragma once

#include <initializer_list>
#include <map>
#include <memory>

#include "engine/core/TypeName.h"
#include "engine/di/IInitializable.h"
#include "engine/di/Uses.h"
#include "game/Care/Properties/IPropertiesService.h"
#include "game/Care/Properties/IPropertyActivityService.h"

namespace game::Properties {

// An empty toilet or washing need refuses playing, eating and sleeping; no energy refuses playing; no
// satiety refuses playing and sleeping. A need passes unless its level is exactly 0.
class PropertyActivityService final : public engine::Uses<IPropertiesService>,
                                      public IPropertyActivityService,
                                      public engine::IInitializable {
    ENGINE_TYPE_NAME(PropertyActivityService)

public:
    // Takes the toilet, washing, energy and satiety needs (the needs service has started).
    void Initialize() override;
    bool TryUseActivity(ActivityType activityType) override;

private:
    bool Passes(std::initializer_list<PropertyType> needs) const;

    std::map<PropertyType, std::shared_ptr<IProperty>> _properties;
};

}  // namespace game::Properties
