#pragma once

#include <memory>
#include <string>

#include "game/Core/Services/Saving/ISaveContainer.h"
#include "game/Core/Services/Saving/ISavingService.h"

namespace game::OffersSystem {

// A saved count of an offer's shows (default 0). A negative count is beyond what the game writes: it is
// reported, its text kept aside, and it reads as 0.
std::shared_ptr<Core::Services::Saving::ISaveContainer<int>> GetShownCount(
    Core::Services::Saving::ISavingService& saving, const Core::Services::Saving::SaveKey<int>& key);

// One more show; the count stops at the largest int.
void AddShow(Core::Services::Saving::ISaveContainer<int>& count);

}  // namespace game::OffersSystem
