#include "game/Locations/Street/OldMan/OldManService.h"

#include "engine/core/Log.h"

namespace game::Locations::Street::OldMan {

OldManService::OldManService() {
    _ladderOpened = Get<Core::Services::Saving::ISavingService>()->GetPackage<bool>(LADDER_OPENED_KEY, false);
    if (!_ladderOpened) {
        engine::Log::Error("OldManService: the save package {0} is unreadable; the ladder stays closed",
                           LADDER_OPENED_KEY.Name());
    }
}

void OldManService::OpenLadder() {
    if (_ladderOpened) {
        _ladderOpened->SetItem(true);
    }
    engine::Log::Info("OldManService: the ladder is opened for good");
}

}  // namespace game::Locations::Street::OldMan
