/*
 * Supplies the default damage report, which only logs; SavingService overrides it to keep the text
 * too.
 */
#include "game/Core/Services/Saving/ISavingService.h"

#include "engine/core/Log.h"

namespace game::Core::Services::Saving {

void ISavingService::ReportDamaged(const std::string& key, const std::string& problem) {
    engine::Log::Warning("SavingService: package \"" + key + "\" " + problem);
}

}  // namespace game::Core::Services::Saving
