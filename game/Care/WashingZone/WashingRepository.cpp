/*
 * Keeps the soap counts inside the save package's model and raises the change event after each
 * successful add or take. Initialize must run first, because the other methods reach the counts
 * through _package.
 */
#include "game/Care/WashingZone/WashingRepository.h"

#include <limits>

#include "engine/core/Log.h"

namespace game::WashingZone {

void WashingRepository::Initialize() {
    _package = Get<Core::Services::Saving::ISavingService>()->GetPackage<WashingModel>(
        WashingModel::WASHING_SAVE_KEY, WashingModel::Default());
}

// This is the live list, not a copy; edits made through it raise no change event.
std::vector<WashingModelItem>& WashingRepository::GetModelItems() {
    return _package->Item().Soaps;
}

WashingModelItem* WashingRepository::Find(SoapType soapType) {
    for (WashingModelItem& item : GetModelItems()) {
        if (item.SoapType == soapType) {
            return &item;
        }
    }
    return nullptr;
}

void WashingRepository::AddSoap(SoapType soapType, std::int32_t amount) {
    if (WashingModelItem* item = Find(soapType)) {
        // Comparing with max - amount avoids overflowing the sum itself, and the amount > 0 test
        // keeps that subtraction in range for negative amounts.
        if (amount > 0 && item->Amount > std::numeric_limits<std::int32_t>::max() - amount) {
            engine::Log::Warning("WashingRepository: {0} soaps stay at the largest count",
                                 ToString(soapType));
            item->Amount = std::numeric_limits<std::int32_t>::max();
        } else {
            item->Amount += amount;
        }
    } else {
        GetModelItems().push_back(WashingModelItem{soapType, amount});
    }
    _onModelChange.Raise();
}

bool WashingRepository::GetSoap(SoapType soapType, std::int32_t amount) {
    WashingModelItem* item = Find(soapType);
    // Refuses without touching the count or raising the event: asking for 3 of 2 leaves 2.
    if (!item || item->Amount < amount) {
        return false;
    }
    item->Amount -= amount;
    _onModelChange.Raise();
    return true;
}

std::int32_t WashingRepository::GetAmount(SoapType soapType) {
    const WashingModelItem* item = Find(soapType);
    return item ? item->Amount : 0;
}

}  // namespace game::WashingZone
