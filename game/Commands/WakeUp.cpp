/*
 * Ends sleep by asking the properties service for the modifiers that carry the Sleeping tag and
 * removing them one by one.
 */
#include "game/Commands/WakeUp.h"

#include "game/Properties/ModifiersTags.h"

namespace game::Commands::Gameplay {

WakeUp::WakeUp(std::shared_ptr<Properties::IPropertiesService> propertiesService)
    : _propertiesService(std::move(propertiesService)) {}

engine::Task<> WakeUp::Execute() {
    for (const auto& modifier :
         _propertiesService->GetPropertyModifiers({Properties::ModifiersTags::Sleeping})) {
        _propertiesService->RemovePropertyModifier(modifier);
    }
    // The removals run synchronously, so the task is already complete.
    return engine::Task<>::Completed();
}

}  // namespace game::Commands::Gameplay
