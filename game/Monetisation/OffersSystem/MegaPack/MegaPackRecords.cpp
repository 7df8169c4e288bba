/*
 * Serializes the mega-pack records and picks the variant to show. ChooseMegaPackVariant yields the
 * id for the current show, and ChooseMegaPackSetup finds the setup for such an id. Both may write
 * the lastIndex passed in by the caller, who has to keep it between shows for the rotation to go
 * on.
 */
#include "game/Monetisation/OffersSystem/MegaPack/MegaPackRecords.h"

#include <algorithm>

namespace game::OffersSystem::MegaPack {

void MegaPackTexts::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(Title));
    v(ENGINE_FIELD(CurrentPrice));
    v(ENGINE_FIELD(OldPrice));
    v(ENGINE_FIELD(CrossOldPrice));
    v(ENGINE_FIELD(PurchaseButtonText));
}

void MegaPackVariantSetup::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(OfferId));
    v(ENGINE_FIELD(VariantId));
    v(ENGINE_FIELD(CloseButtonDelay));
    v(ENGINE_FIELD(EnableCloseButtonAfterSubscriptionShownAmout));
    v(ENGINE_FIELD(TextSetup));
    v(ENGINE_FIELD(MergeContentInGroups));
    v(ENGINE_FIELD(UnpackGroupWithOneElement));
    v(ENGINE_FIELD(ShowPrivacyPolicy));
}

void MegaPackVariantsPerShow::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(VariantsOrder));
    v(ENGINE_FIELD(Step));
}

void MegaPackSaves::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(PurchasedProducts));
}

// A list that was never created counts as no purchases.
bool MegaPackSaves::IsProductPurchased(const std::string& product) const {
    return PurchasedProducts && std::find(PurchasedProducts->begin(), PurchasedProducts->end(), product) !=
                                    PurchasedProducts->end();
}

void MegaPackSaves::AddPurchasedProduct(const std::string& product) {
    if (!PurchasedProducts) {
        PurchasedProducts.emplace();
    }
    // Nothing filters duplicates, so a product added twice is stored twice.
    PurchasedProducts->push_back(product);
}

std::string ChooseMegaPackVariant(const MegaPackVariantsPerShow& perShow, const std::string& defaultVariant,
                                  int subscriptionShownCount, int& lastIndex) {
    const std::vector<std::string> none;
    const std::vector<std::string>& order = perShow.VariantsOrder ? *perShow.VariantsOrder : none;
    const int n = static_cast<int>(order.size());
    // With no order or a single entry there is nothing to rotate, and lastIndex stays as it was.
    if (n == 0) {
        return defaultVariant;
    }
    if (n == 1) {
        return order[0];
    }
    if (lastIndex < 0 || lastIndex >= n) {
        lastIndex = 0;  // the order was shortened remotely
    }
    // Step 0 would divide by zero, so the count itself is used and any count from 1 up advances.
    // With Step 3, counts 1, 2, 4 and 5 advance the index, while 0, 3 and 6 repeat the stored
    // variant.
    const int remainder = perShow.Step == 0 ? subscriptionShownCount : subscriptionShownCount % perShow.Step;
    if (remainder >= 1) {
        // Wraps at the end: in an order of 3, index 2 goes back to 0.
        lastIndex = lastIndex < n - 1 ? lastIndex + 1 : 0;
    }
    return order[static_cast<std::size_t>(lastIndex)];
}

void ChooseMegaPackSetup(const std::vector<MegaPackVariantSetup>& variants, const std::string& variantId,
                         MegaPackVariantSetup& current, int& lastIndex) {
    if (variants.empty()) {
        return;
    }
    // The only setup is taken even if its id differs from variantId; the loop below can at most
    // assign the same entry again.
    if (variants.size() == 1) {
        current = variants.front();
        lastIndex = 0;
    }
    for (const MegaPackVariantSetup& setup : variants) {
        if (setup.VariantId == variantId) {
            current = setup;
            return;
        }
    }
}

}  // namespace game::OffersSystem::MegaPack
