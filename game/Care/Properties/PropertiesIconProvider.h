#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/TypeName.h"
#include "engine/di/Uses.h"
#include "game/Care/Properties/IPropertyIconProvider.h"
#include "game/Care/Properties/PropertyIconData.h"

namespace game::Properties {

// The icon and colour of the first entry of the editor's list for a need. Pictures load on first use.
class PropertiesIconProvider final : public engine::Uses<std::vector<PropertyIconData>>,
                                     public IPropertyIconProvider {
    ENGINE_TYPE_NAME(PropertiesIconProvider)

public:
    std::shared_ptr<engine::Sprite> PropertySprite(PropertyType type) override;
    engine::Color PropertyColor(PropertyType type) override;

private:
    const PropertyIconData* Find(PropertyType type) const;

    std::map<PropertyType, std::shared_ptr<engine::Sprite>> _sprites;
};

}  // namespace game::Properties
