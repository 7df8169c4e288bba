#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/TypeName.h"
#include "engine/json/FieldVisitor.h"
#include "engine/json/JsonValue.h"
#include "game/Configs/RawJsonValue.h"

namespace game::Configs {

// The fallback of every remote key (content/configs/RemoteConfigDefaults.json): each public field is one
// key, named as the field, holding the value used when the remote configuration lacks the key. The
// member initialisers are the class defaults; the asset's values replace them. Records and lists whose
// classes belong to the features that read them are kept as the editor's JSON.
class RemoteConfigDefaults {
    ENGINE_TYPE_NAME(RemoteConfigDefaults)

public:
    bool ForceDefaults = false;
    bool enable_debug = false;
    int interTimeoutInSeconds = 15;
    int interDelayAfterRewardInSeconds = 15;
    bool bannerEnabled = false;
    std::vector<std::string> restrictedAdsPlacements;
    RawJsonValue initialPropertyData =
        Zero({"MoodPropertyValue", "EnergyPropertyValue", "ToiletPropertyValue", "WashingPropertyValue",
              "SatietyPropertyValue"});
    RawJsonValue propertyDrainDurationData =
        Zero({"MoodFullDrainDuration", "SatietyFullDrainDuration", "ToiletFullDrainDuration",
              "WashingFullDrainDuration", "EnergyFullDrainDuration"});
    RawJsonValue vipPropertyDrainDurationData =
        Zero({"MoodFullDrainDuration", "SatietyFullDrainDuration", "ToiletFullDrainDuration",
              "WashingFullDrainDuration", "EnergyFullDrainDuration"});
    RawJsonValue sleepBySecondImpact;
    bool isAutoSleepOnExit = false;
    int skipSleepPrice = 50;
    RawJsonValue sleepingRestrictions = engine::JsonValue::MakeArray();
    RawJsonValue offer;
    RawJsonValue shopOffers;
    RawJsonValue products;
    int offerShowTimeout = 90;
    int startMonetizationWeight = 41;
    int maxMonetizationWeight = 60;
    int monetizationWeightPerDay = 10;
    int startUserExhaustion = 0;
    int maxUserExhaustion = 100;
    int userExhaustionPerDay = -50;
    int weightAddedWhenCancel = -1;
    int cascadeStrategy = 0;
    int cascadeInterruptionStrategy = 1;
    RawJsonValue offerTierWeights = TierList("Weight");
    RawJsonValue tierAddWeights = TierList("AddedWeight");
    RawJsonValue weightGroups = WeightGroups();
    RawJsonValue exhaustionGroups = ExhaustionGroups();
    RawJsonValue offerTypeTier = engine::JsonValue::MakeArray();
    RawJsonValue offerGroups = engine::JsonValue::MakeArray();
    RawJsonValue placementToOfferGroup = engine::JsonValue::MakeArray();
    std::vector<std::string> restrictPlacements;
    RawJsonValue placementToSubVariant = engine::JsonValue::MakeArray();
    std::vector<std::string> ignoringTimeoutPlacements;
    std::vector<std::string> firstSessionRestrictedPlacements;
    RawJsonValue placementParamsOverrides = engine::JsonValue::MakeArray();
    std::vector<std::string> manualPlacements;
    std::string defaultSubscriptionVariant;
    RawJsonValue subscriptionVariants = engine::JsonValue::MakeArray();
    std::vector<std::string> subScreenVariantsPerShow;
    bool subscriptionScreenBannedEnabled = false;
    RawJsonValue subscribeTolvekPlusSettings =
        NullRecord({"Title", "FeatureText", "RenewText", "VisibleCustomizationItems", "SwitchDataSet"});
    std::string defaultMegaPackVariant;
    RawJsonValue megaPackVariantsPerShow = MegaPackVariantsPerShow();
    RawJsonValue megaPacksVariants = engine::JsonValue::MakeArray();
    RawJsonValue objectsRestoringData = Zero({"RareObjectUpdateTime", "OftenObjectUpdateTime"});
    RawJsonValue customObjectsRestoreSet = engine::JsonValue::MakeArray();
    RawJsonValue pigeonSpawnData = Zero({"PigeonSpawnChance", "SeedDropChance"});
    RawJsonValue ratSpawnData = Zero({"RatSpawnChance", "CheckRatSpawnEvery"});
    RawJsonValue homelessRandomItemsData = engine::JsonValue::MakeArray();
    float streetPipeCooldown = 0.0f;
    int glassMoneyBreakHitCount = 10;
    int glassMoneySoftAmount = 100;
    RawJsonValue rewardServiceSetup;
    int trampolineUsagesPerSession = 40;
    int trampolineUsagesPerInteraction = 20;
    int trampolineRepairPrice = 20;
    int basketballUsagesPerSession = 40;
    int basketballUsagesPerInteraction = 20;
    int basketballRepairPrice = 40;
    int swingUsagesPerSession = 4;
    int swingUsagesPerInteraction = 2;
    int swingRepairPrice = 30;
    int repairTime = 60;
    RawJsonValue tvStandSetup = TvSetup();
    RawJsonValue soapPurchaseData;
    float currencyExchangeRate = 0.5f;
    int hitsForKnockdown = 3;
    int hitsCooldown = 5;
    RawJsonValue eggProjectileHitImpact;
    RawJsonValue petardProjectileHitImpact;
    RawJsonValue slingshotProjectileHitImpact;
    std::string privacyUrl;
    std::string termsUrl;

    ENGINE_FIELDS(RemoteConfigDefaults);

    // The fields as one JSON object, made at the first call and kept (later changes are not seen).
    const engine::JsonValue& GetDefaults();

    // The text form of a field's value, as the remote values are read: numbers in their usual text,
    // booleans "True"/"False", texts unchanged, records and lists as indented JSON, null as "".
    // Nothing when the asset has no such field.
    std::optional<std::string> GetDefaultText(std::string_view key);

    // The text form of one JSON value (see GetDefaultText).
    static std::string TextOf(const engine::JsonValue& value);

private:
    static engine::JsonValue Zero(std::initializer_list<const char*> members);
    static engine::JsonValue NullRecord(std::initializer_list<const char*> members);
    static engine::JsonValue TierList(const char* weightMember);
    static engine::JsonValue WeightGroups();
    static engine::JsonValue ExhaustionGroups();
    static engine::JsonValue MegaPackVariantsPerShow();
    static engine::JsonValue TvSetup();

    std::optional<engine::JsonValue> _defaultsJObject;
};

}  // namespace game::Configs
