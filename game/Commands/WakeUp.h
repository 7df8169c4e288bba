/*
 * Declares the command that lifts the sleep modifiers; its one dependency, the properties service,
 * is listed in Inject and passed to the constructor.
 */
#pragma once

#include <memory>

#include "engine/core/TypeName.h"
#include "engine/di/Deps.h"
#include "game/Properties/IPropertiesService.h"
#include "game/Utils/Commands/Command.h"

namespace game::Commands::Gameplay {

// Removes every modifier tagged "MT/SLEEPING".
class WakeUp final : public Utils::Commands::Command {
    ENGINE_TYPE_NAME(WakeUp)

public:
    using Inject = engine::Deps<Properties::IPropertiesService>;
    explicit WakeUp(std::shared_ptr<Properties::IPropertiesService> propertiesService);

    // The removal is done by the time this returns; with no matching modifier it changes nothing.
    engine::Task<> Execute() override;

private:
    std::shared_ptr<Properties::IPropertiesService> _propertiesService;
};

}  // namespace game::Commands::Gameplay
