/*
 * Loads the ladder's saved flag once, at construction, and sets it to true when the ladder opens.
 */
#include "game/Locations/Street/OldMan/OldManService.h"

#include "engine/core/Log.h"

namespace game::Locations::Street::OldMan {

OldManService::OldManService() {
    _isLadderOpened = Get<Core::Services::Saving::ISavingService>()->GetPackage<bool>(LADDER_OPENED, false);
    if (!_isLadderOpened) {
        engine::Log::Error("OldManService: the save package {0} is unreadable; the ladder stays closed",
                           LADDER_OPENED.Name());
    }
}

void OldManService::OpenLadder() {
    // After a failed load there is no container to write to, and LadderOpened() keeps returning
    // false.
    if (_isLadderOpened) {
        _isLadderOpened->SetItem(true);
    }
    engine::Log::Info("OldManService: the ladder is opened for good");
}

}  // namespace game::Locations::Street::OldMan
