/*
 * Keeps a saved show count within 0 and the largest int: GetShownCount repairs a negative value on
 * reading, and AddShow stops at the top.
 */
#include "game/Monetisation/OffersSystem/ShownCount.h"

#include <limits>

namespace game::OffersSystem {

std::shared_ptr<Core::Services::Saving::ISaveContainer<int>> GetShownCount(
    Core::Services::Saving::ISavingService& saving, const Core::Services::Saving::SaveKey<int>& key) {
    std::shared_ptr<Core::Services::Saving::ISaveContainer<int>> count = saving.GetPackage(key, 0);
    if (count->Item() < 0) {
        // Reported before the reset, so that the message still carries the negative number.
        saving.ReportDamaged(key,
                             "holds the show count " + std::to_string(count->Item()) + "; it reads as 0");
        count->SetItem(0);
    }
    return count;
}

void AddShow(Core::Services::Saving::ISaveContainer<int>& count) {
    if (count.Item() < std::numeric_limits<int>::max()) {
        count.SetItem(count.Item() + 1);
    }
}

}  // namespace game::OffersSystem
