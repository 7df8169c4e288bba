/*
 * Builds the class defaults of the remote keys and turns them into text. The private builders
 * supply the records and lists used by the member initialisers, OwnFields lists the fields for
 * encoding and decoding, and GetDefaults encodes them once into a cached object. GetDefaultText
 * looks a key up in that cache and passes the entry to TextOf. Asset values must therefore be
 * decoded before the first lookup, or the cache will hold the older values.
 */
#include "game/Configs/RemoteConfigDefaults.h"

#include "engine/json/FieldVisitor.h"

#include <string>

#include "engine/core/Format.h"
#include "engine/json/JsonCodec.h"

namespace game::Configs {

// The reference points into this object and stays tied to its lifetime.
const engine::JsonValue& RemoteConfigDefaults::GetDefaults() {
    // Nothing resets the cache: if skipSleepPrice goes from 50 to 7 after the first call, the
    // lookup still gives "50".
    if (!_defaultsJObject) {
        _defaultsJObject = engine::JsonCodec::ToJson(*this);
    }
    return *_defaultsJObject;
}

std::optional<std::string> RemoteConfigDefaults::GetDefaultText(std::string_view key) {
    const engine::JsonValue* entry = GetDefaults().Find(key);
    // Only a key absent from the object ends here; a field holding null is found and gives an
    // empty text.
    if (!entry) {
        return std::nullopt;
    }
    return TextOf(*entry);
}

// Null and an empty string both become "", so the text alone cannot tell them apart.
std::string RemoteConfigDefaults::TextOf(const engine::JsonValue& value) {
    switch (value.GetKind()) {
        case engine::JsonValue::Kind::Null:
            return {};
        case engine::JsonValue::Kind::Bool:
            // The capitals matter to anyone comparing the text; a JSON dump would give lower case.
            return value.AsBool() ? "True" : "False";
        case engine::JsonValue::Kind::String:
            // Returned without the quotes and escapes that a dump would add.
            return value.AsString();
        case engine::JsonValue::Kind::Array:
        case engine::JsonValue::Kind::Object:
            // Indents by two spaces; an empty list stays "[]".
            return value.Dump(2);
        case engine::JsonValue::Kind::Int:
            // Integers are kept apart from the general number branch, so -50 becomes "-50" with no
            // floating-point step.
            return std::to_string(value.AsInt());
        default:
            // Takes the remaining numbers, such as 0.5, which becomes "0.5".
            return engine::ToText(value.AsNumber());
    }
}

// Makes a record whose named members are all the integer 0, in the order given.
engine::JsonValue RemoteConfigDefaults::Zero(std::initializer_list<const char*> members) {
    engine::JsonValue record = engine::JsonValue::MakeObject();
    for (const char* member : members) {
        record.Append(member, 0);
    }
    return record;
}

// Like Zero, but the members hold null: the names stay visible in the record while no value is
// set.
engine::JsonValue RemoteConfigDefaults::NullRecord(std::initializer_list<const char*> members) {
    engine::JsonValue record = engine::JsonValue::MakeObject();
    for (const char* member : members) {
        record.Append(member, nullptr);
    }
    return record;
}

// Only the weight's member name varies, so offerTierWeights ("Weight") and tierAddWeights
// ("AddedWeight") share the same tiers and numbers.
engine::JsonValue RemoteConfigDefaults::TierList(const char* weightMember) {
    engine::JsonValue list = engine::JsonValue::MakeArray();
    const char* tiers[] = {"S", "A", "B", "C"};
    int weight = 4;
    for (const char* tier : tiers) {
        engine::JsonValue entry = engine::JsonValue::MakeObject();
        entry.Append("Tier", tier);
        // The decrement follows the use, giving S 4, A 3, B 2 and C 1; the order of the tiers
        // decides their weights.
        entry.Append(weightMember, weight--);
        list.PushBack(std::move(entry));
    }
    return list;
}

// Each group keeps the tiers of the one before and adds one, so a higher weight range lists more
// tiers.
engine::JsonValue RemoteConfigDefaults::WeightGroups() {
    struct Group {
        int min;
        int max;
        std::vector<const char*> tiers;
    };
    // The ranges adjoin without overlap, 10 being followed by 11. The last one ends at 60, the
    // default maxMonetizationWeight, and the default start weight of 41 is its lower bound.
    const Group groups[] = {
        {1, 10, {"C"}}, {11, 20, {"C", "B"}}, {21, 40, {"C", "B", "A"}}, {41, 60, {"C", "B", "A", "S"}}};
    engine::JsonValue list = engine::JsonValue::MakeArray();
    for (const Group& group : groups) {
        engine::JsonValue tiers = engine::JsonValue::MakeArray();
        for (const char* tier : group.tiers) {
            tiers.PushBack(tier);
        }
        engine::JsonValue entry = engine::JsonValue::MakeObject();
        entry.Append("MinWeight", group.min);
        entry.Append("MaxWeight", group.max);
        entry.Append("TiersToShow", std::move(tiers));
        list.PushBack(std::move(entry));
    }
    return list;
}

engine::JsonValue RemoteConfigDefaults::ExhaustionGroups() {
    // The columns follow the Append calls below: minimum, maximum, cascade number, decrease,
    // amount added on cancel. The second row thus covers 31 to 60 with 2, -20 and 10. The rows
    // span 0 to 100, the default start and maximum of user exhaustion, and 100 has a row of its
    // own with zeros.
    const int rows[][5] = {
        {0, 30, 3, -20, 15}, {31, 60, 2, -20, 10}, {61, 99, 1, -20, 15}, {100, 100, 0, 0, 0}};
    engine::JsonValue list = engine::JsonValue::MakeArray();
    for (const auto& row : rows) {
        engine::JsonValue entry = engine::JsonValue::MakeObject();
        entry.Append("MinExhaustion", row[0]);
        entry.Append("MaxExhaustion", row[1]);
        entry.Append("CascadeNumber", row[2]);
        // The decrease is stored as a negative number, -20 in the first three rows.
        entry.Append("ExhaustionDecrease", row[3]);
        entry.Append("ExhaustionAddedOnCanceled", row[4]);
        // Written as null so that the member is present in every entry.
        entry.Append("PlacementOverride", nullptr);
        list.PushBack(std::move(entry));
    }
    return list;
}

engine::JsonValue RemoteConfigDefaults::MegaPackVariantsPerShow() {
    engine::JsonValue record = engine::JsonValue::MakeObject();
    // Null rather than an empty array: no order is given by default.
    record.Append("VariantsOrder", nullptr);
    record.Append("Step", 0);
    return record;
}

// The append order is the order in the text form, which the tests compare character by character.
engine::JsonValue RemoteConfigDefaults::TvSetup() {
    engine::JsonValue record = engine::JsonValue::MakeObject();
    record.Append("StandMode", 0);
    record.Append("NextVideoOnClick", false);
    record.Append("PlayAudio", false);
    return record;
}

}  // namespace game::Configs

namespace game::Configs {

// This list decides which fields exist as remote keys. A public field without a line here is
// neither decoded from the asset nor found by GetDefaultText. The cache _defaultsJObject is not
// listed, so it does not become a key itself.
void RemoteConfigDefaults::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(ForceDefaults));
    // The member name is the key as it stands, so this one keeps its underscore.
    v(ENGINE_FIELD(enable_debug));
    v(ENGINE_FIELD(interTimeoutInSeconds));
    v(ENGINE_FIELD(interDelayAfterRewardInSeconds));
    v(ENGINE_FIELD(bannerEnabled));
    v(ENGINE_FIELD(restrictedAdsPlacements));
    v(ENGINE_FIELD(initialPropertyData));
    v(ENGINE_FIELD(propertyDrainDurationData));
    v(ENGINE_FIELD(vipPropertyDrainDurationData));
    // Has no initialiser in the class, so its default is null and its text form is "".
    v(ENGINE_FIELD(sleepBySecondImpact));
    v(ENGINE_FIELD(isAutoSleepOnExit));
    v(ENGINE_FIELD(skipSleepPrice));
    v(ENGINE_FIELD(sleepingRestrictions));
    v(ENGINE_FIELD(offer));
    v(ENGINE_FIELD(shopOffers));
    v(ENGINE_FIELD(products));
    v(ENGINE_FIELD(offerShowTimeout));
    v(ENGINE_FIELD(startMonetizationWeight));
    v(ENGINE_FIELD(maxMonetizationWeight));
    v(ENGINE_FIELD(monetizationWeightPerDay));
    v(ENGINE_FIELD(startUserExhaustion));
    v(ENGINE_FIELD(maxUserExhaustion));
    v(ENGINE_FIELD(userExhaustionPerDay));
    v(ENGINE_FIELD(weightAddedWhenCancel));
    v(ENGINE_FIELD(cascadeStrategy));
    v(ENGINE_FIELD(cascadeInterruptionStrategy));
    v(ENGINE_FIELD(offerTierWeights));
    v(ENGINE_FIELD(tierAddWeights));
    v(ENGINE_FIELD(weightGroups));
    v(ENGINE_FIELD(exhaustionGroups));
    v(ENGINE_FIELD(offerTypeTier));
    v(ENGINE_FIELD(offerGroups));
    v(ENGINE_FIELD(placementToOfferGroup));
    v(ENGINE_FIELD(restrictPlacements));
    v(ENGINE_FIELD(placementToSubVariant));
    v(ENGINE_FIELD(ignoringTimeoutPlacements));
    v(ENGINE_FIELD(firstSessionRestrictedPlacements));
    v(ENGINE_FIELD(placementParamsOverrides));
    v(ENGINE_FIELD(manualPlacements));
    v(ENGINE_FIELD(defaultSubscriptionVariant));
    v(ENGINE_FIELD(subscriptionVariants));
    v(ENGINE_FIELD(subScreenVariantsPerShow));
    v(ENGINE_FIELD(subscriptionScreenBannedEnabled));
    v(ENGINE_FIELD(subscribeTolvekPlusSettings));
    v(ENGINE_FIELD(defaultMegaPackVariant));
    v(ENGINE_FIELD(megaPackVariantsPerShow));
    v(ENGINE_FIELD(megaPacksVariants));
    v(ENGINE_FIELD(objectsRestoringData));
    v(ENGINE_FIELD(customObjectsRestoreSet));
    v(ENGINE_FIELD(pigeonSpawnData));
    v(ENGINE_FIELD(ratSpawnData));
    v(ENGINE_FIELD(homelessRandomItemsData));
    v(ENGINE_FIELD(streetPipeCooldown));
    v(ENGINE_FIELD(glassMoneyBreakHitCount));
    v(ENGINE_FIELD(glassMoneySoftAmount));
    v(ENGINE_FIELD(rewardServiceSetup));
    v(ENGINE_FIELD(trampolineUsagesPerSession));
    v(ENGINE_FIELD(trampolineUsagesPerInteraction));
    v(ENGINE_FIELD(trampolineRepairPrice));
    v(ENGINE_FIELD(basketballUsagesPerSession));
    v(ENGINE_FIELD(basketballUsagesPerInteraction));
    v(ENGINE_FIELD(basketballRepairPrice));
    v(ENGINE_FIELD(swingUsagesPerSession));
    v(ENGINE_FIELD(swingUsagesPerInteraction));
    v(ENGINE_FIELD(swingRepairPrice));
    v(ENGINE_FIELD(repairTime));
    v(ENGINE_FIELD(tvStandSetup));
    v(ENGINE_FIELD(soapPurchaseData));
    v(ENGINE_FIELD(currencyExchangeRate));
    v(ENGINE_FIELD(hitsForKnockdown));
    v(ENGINE_FIELD(hitsCooldown));
    v(ENGINE_FIELD(eggProjectileHitImpact));
    v(ENGINE_FIELD(petardProjectileHitImpact));
    v(ENGINE_FIELD(slingshotProjectileHitImpact));
    v(ENGINE_FIELD(privacyUrl));
    v(ENGINE_FIELD(termsUrl));
}

}  // namespace game::Configs
