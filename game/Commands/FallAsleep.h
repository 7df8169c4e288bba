#pragma once

#include <memory>

#include "engine/core/TypeName.h"
#include "engine/di/Deps.h"
#include "game/Core/Services/RemoteConfig/IRemoteConfigService.h"
#include "game/Properties/IPropertiesService.h"
#include "game/Utils/Commands/Command.h"

namespace game::Commands::Gameplay {

// Adds a sleep modifier ("MT/SLEEPING", "MT/DESTROY_ON_RESTART") for each mood, satiety, energy and
// washing entry of "sleepBySecondImpact" at Impact / 100 per second, beside the base drain.
class FallAsleep final : public Utils::Commands::Command {
    ENGINE_TYPE_NAME(FallAsleep)

public:
    using Inject =
        engine::Deps<Properties::IPropertiesService, Core::Services::RemoteConfig::IRemoteConfigService>;
    FallAsleep(std::shared_ptr<Properties::IPropertiesService> propertiesService,
               std::shared_ptr<Core::Services::RemoteConfig::IRemoteConfigService> remoteConfigService);

    engine::Task<> Execute() override;

private:
    std::shared_ptr<Properties::IPropertiesService> _propertiesService;
    std::shared_ptr<Core::Services::RemoteConfig::IRemoteConfigService> _remoteConfigService;
};

}  // namespace game::Commands::Gameplay
