#pragma once

#include <memory>

#include "engine/core/TypeName.h"
#include "engine/di/Deps.h"
#include "game/Properties/IPropertiesProvider.h"
#include "game/Properties/PropertyRestriction.h"
#include "game/Utils/Commands/Command.h"

namespace game::Commands::Gameplay {

// Checks one need against a restriction (made with Command::Create and the restriction): Greater fails
// above the threshold, Less below it; both pass at it. A failed check throws std::runtime_error
// "Property level not valid" from Execute itself. Toilet has no need here and always fails.
class CheckPropertyLevel final : public Utils::Commands::Command {
    ENGINE_TYPE_NAME(CheckPropertyLevel)

public:
    using Inject = engine::Deps<Properties::IPropertiesProvider, Properties::PropertyRestriction>;
    CheckPropertyLevel(std::shared_ptr<Properties::IPropertiesProvider> propertiesProvider,
                       std::shared_ptr<Properties::PropertyRestriction> restriction);

    engine::Task<> Execute() override;

private:
    std::shared_ptr<Properties::IPropertiesProvider> _propertiesProvider;
    std::shared_ptr<Properties::PropertyRestriction> _restriction;
};

}  // namespace game::Commands::Gameplay
