#pragma once

#include <memory>

#include "engine/core/TypeName.h"
#include "engine/di/Uses.h"
#include "game/Care/Properties/IPropertiesService.h"
#include "game/Core/Services/RemoteConfig/IRemoteConfigService.h"
#include "game/Utils/Commands/Command.h"

namespace game::Commands::Gameplay {

// Adds a sleep modifier ("MT/SLEEPING", "MT/DESTROY_ON_RESTART") for each mood, satiety, energy and
// washing entry of "sleepBySecondImpact" at Impact / 100 per second, beside the base drain.
class FallAsleep final
    : public engine::Uses<Properties::IPropertiesService, Core::Services::RemoteConfig::IRemoteConfigService>,
      public Utils::Commands::Command {
    ENGINE_TYPE_NAME(FallAsleep)

public:
    engine::Task<> Execute() override;

private:
};

}  // namespace game::Commands::Gameplay
