#include "game/Locations/Street/OldMan/OldManService.h"

namespace game::Locations::Street::OldMan {

OldManService::OldManService() {
    _ladderOpened = Get<Core::Services::Saving::ISavingService>()->GetPackage<bool>(LADDER_OPENED_KEY, false);
}

}  // namespace game::Locations::Street::OldMan
