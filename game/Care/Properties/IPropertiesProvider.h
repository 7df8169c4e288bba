#pragma once

#include <memory>
#include <vector>

#include "game/Care/Properties/IPropertyModifier.h"
#include "game/Care/Properties/PropertiesSet.h"

namespace game::Properties {

// The needs store: the cat's needs and the live list of modifiers, for the whole run.
class IPropertiesProvider {
public:
    virtual ~IPropertiesProvider() = default;
    virtual std::vector<std::shared_ptr<IPropertyModifier>>& PropertyModifiers() = 0;
    virtual PropertiesSet& Properties() = 0;
    // Creates or loads the needs and their modifiers; run once, by the needs service.
    virtual void Initialize() = 0;
};

}  // namespace game::Properties
