/*
 * Removes the modifiers tagged Sleeping one by one, whichever FallAsleep run added them; with
 * none, it still completes successfully.
 */
#include "game/Care/Commands/WakeUp.h"

#include "game/Care/Properties/ModifiersTags.h"

namespace game::Commands::Gameplay {

engine::Task<> WakeUp::Execute() {
    for (const auto& modifier :
         Get<Properties::IPropertiesService>()->GetPropertyModifiers({Properties::ModifiersTags::Sleeping})) {
        Get<Properties::IPropertiesService>()->RemovePropertyModifier(modifier);
    }
    return engine::Task<>::Completed();
}

}  // namespace game::Commands::Gameplay
