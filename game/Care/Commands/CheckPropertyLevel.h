#pragma once

#include <memory>

#include "engine/core/TypeName.h"
#include "engine/di/Uses.h"
#include "game/Care/Properties/IPropertiesProvider.h"
#include "game/Care/Properties/PropertyRestriction.h"
#include "game/Utils/Commands/Command.h"

namespace game::Commands::Gameplay {

// Checks one need against a restriction (made with Command::Create and the restriction): Greater fails
// above the threshold, Less below it; both pass at it. A failed check throws std::runtime_error
// "Property level not valid" from Execute itself. Toilet has no need here and always fails.
class CheckPropertyLevel final
    : public engine::Uses<Properties::IPropertiesProvider, Properties::PropertyRestriction>,
      public Utils::Commands::Command {
    ENGINE_TYPE_NAME(CheckPropertyLevel)

public:
    engine::Task<> Execute() override;

private:
};

}  // namespace game::Commands::Gameplay
