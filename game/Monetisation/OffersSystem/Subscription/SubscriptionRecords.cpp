/*
 * Lists the serialised fields of the subscription records and picks which variant a given show
 * uses, cycling through the per-show list.
 */
#include "game/Monetisation/OffersSystem/Subscription/SubscriptionRecords.h"

namespace game::OffersSystem::Subscription {

void SubscriptionSettings::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(VariantId));
    v(ENGINE_FIELD(CloseButtonDelay));
}

void SubscriptionSwitchData::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(PeriodPrice));
    v(ENGINE_FIELD(SwitcherText));
    v(ENGINE_FIELD(PurchaseButtonText));
    v(ENGINE_FIELD(OfferId));
}

void SubscribeTolvekPlusSettings::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(Title));
    v(ENGINE_FIELD(FeatureText));
    v(ENGINE_FIELD(RenewText));
    v(ENGINE_FIELD(VisibleCustomizationItems));
    v(ENGINE_FIELD(SwitchDataSet));
}

std::string ChooseSubscriptionVariant(const std::vector<std::string>& perShow,
                                      const std::string& defaultVariant, int shownCount) {
    if (perShow.empty()) {
        return defaultVariant;
    }
    // The sum is done in long long because INT_MIN - 1 would overflow an int.
    const long long size = static_cast<long long>(perShow.size());
    // C++ keeps the sign in %, so the size is added back before the second %. With three entries,
    // count 1 gives index 0, count 4 gives 0 again, and count 0 gives 2.
    const long long index = ((static_cast<long long>(shownCount) - 1) % size + size) % size;
    return perShow[static_cast<std::size_t>(index)];
}

}  // namespace game::OffersSystem::Subscription
