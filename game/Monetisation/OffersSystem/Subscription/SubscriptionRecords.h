#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/TypeName.h"
#include "engine/json/FieldVisitor.h"

namespace game::OffersSystem::Subscription {

// A variant of the subscription modal and its close delay (negative: never closable).
struct SubscriptionSettings {
    ENGINE_TYPE_NAME(SubscriptionSettings)
    std::string VariantId;
    int CloseButtonDelay = 0;
    ENGINE_FIELDS(SubscriptionSettings);
};

// One plan of the switcher: its texts ("{0}" receives the price) and its offer.
struct SubscriptionSwitchData {
    ENGINE_TYPE_NAME(SubscriptionSwitchData)
    std::string PeriodPrice;
    std::string SwitcherText;
    std::string PurchaseButtonText;
    std::string OfferId;
    ENGINE_FIELDS(SubscriptionSwitchData);
};

struct SubscribeTolvekPlusSettings {
    ENGINE_TYPE_NAME(SubscribeTolvekPlusSettings)
    std::string Title;
    std::string FeatureText;
    std::string RenewText;
    std::optional<std::vector<std::string>> VisibleCustomizationItems;
    std::optional<std::vector<SubscriptionSwitchData>> SwitchDataSet;
    ENGINE_FIELDS(SubscribeTolvekPlusSettings);
};

// The variant id of a show: the per-show list at (shown count - 1) modulo its length, else the default.
std::string ChooseSubscriptionVariant(const std::vector<std::string>& perShow,
                                      const std::string& defaultVariant, int shownCount);

}  // namespace game::OffersSystem::Subscription
