#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/TypeName.h"
#include "engine/json/FieldVisitor.h"

namespace game::OffersSystem::MegaPack {

// The texts of a mega-pack variant: formats whose {0} receives the price.
struct MegaPackTexts {
    ENGINE_TYPE_NAME(MegaPackTexts)
    std::string Title;
    std::string CurrentPrice;
    std::string OldPrice;
    bool CrossOldPrice = false;
    std::string PurchaseButtonText;
    ENGINE_FIELDS(MegaPackTexts);
};

// One remote variant of the mega-pack modal: the offer it sells and how it shows it.
struct MegaPackVariantSetup {
    ENGINE_TYPE_NAME(MegaPackVariantSetup)
    std::string OfferId;
    std::string VariantId;
    int CloseButtonDelay = 0;
    int EnableCloseButtonAfterSubscriptionShownAmout = 0;
    MegaPackTexts TextSetup;
    bool MergeContentInGroups = false;
    bool UnpackGroupWithOneElement = false;
    bool ShowPrivacyPolicy = false;
    ENGINE_FIELDS(MegaPackVariantSetup);
};

// Which variant shows at which show.
struct MegaPackVariantsPerShow {
    ENGINE_TYPE_NAME(MegaPackVariantsPerShow)
    std::optional<std::vector<std::string>> VariantsOrder;
    int Step = 0;
    ENGINE_FIELDS(MegaPackVariantsPerShow);
};

// The products of the mega packs bought in the modal.
struct MegaPackSaves {
    ENGINE_TYPE_NAME(MegaPackSaves)
    std::optional<std::vector<std::string>> PurchasedProducts;
    ENGINE_FIELDS(MegaPackSaves);

    bool IsProductPurchased(const std::string& product) const;
    void AddPurchasedProduct(const std::string& product);
};

// The variant id of this show. Advances the stored index when the subscription shown count says so; an
// index beyond a shortened order counts as 0.
std::string ChooseMegaPackVariant(const MegaPackVariantsPerShow& perShow, const std::string& defaultVariant,
                                  int subscriptionShownCount, int& lastIndex);

// The setup of the variant: the only entry of a one-entry list (which resets the stored index), then the
// first entry of that id; `current` unchanged when none.
void ChooseMegaPackSetup(const std::vector<MegaPackVariantSetup>& variants, const std::string& variantId,
                         MegaPackVariantSetup& current, int& lastIndex);

}  // namespace game::OffersSystem::MegaPack
