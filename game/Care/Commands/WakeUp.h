/*
 * Declares the command that ends sleep: it undoes FallAsleep by tag alone, needs only the
 * properties service and keeps no state between runs.
 */
#pragma once

#include <memory>

#include "engine/core/TypeName.h"
#include "engine/di/Uses.h"
#include "game/Care/Properties/IPropertiesService.h"
#include "game/Utils/Commands/Command.h"

namespace game::Commands::Gameplay {

// Removes every modifier tagged "MT/SLEEPING".
class WakeUp final : public engine::Uses<Properties::IPropertiesService>, public Utils::Commands::Command {
    ENGINE_TYPE_NAME(WakeUp)

public:
    engine::Task<> Execute() override;

private:
};

}  // namespace game::Commands::Gameplay
