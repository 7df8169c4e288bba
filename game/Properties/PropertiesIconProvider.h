#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/TypeName.h"
#include "engine/di/Deps.h"
#include "game/Properties/IPropertyIconProvider.h"
#include "game/Properties/PropertyIconData.h"

namespace game::Properties {

// The icon and colour of the first entry of the editor's list for a need. Pictures load on first use.
class PropertiesIconProvider final : public IPropertyIconProvider {
    ENGINE_TYPE_NAME(PropertiesIconProvider)

public:
    using Inject = engine::Deps<std::vector<PropertyIconData>>;
    explicit PropertiesIconProvider(std::shared_ptr<std::vector<PropertyIconData>> iconData);

    std::shared_ptr<engine::Sprite> PropertySprite(PropertyType type) override;
    engine::Color PropertyColor(PropertyType type) override;

private:
    const PropertyIconData* Find(PropertyType type) const;

    std::shared_ptr<std::vector<PropertyIconData>> _iconData;
    std::map<PropertyType, std::shared_ptr<engine::Sprite>> _sprites;
};

}  // namespace game::Properties
