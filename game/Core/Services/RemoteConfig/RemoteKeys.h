#pragma once

#include <cstdint>
#include <string>

#include "game/Core/Services/RemoteConfig/ObjectsRestoreData.h"
#include "game/Core/Services/RemoteConfig/RemoteKey.h"

namespace game::Core::Services::RemoteConfig {

// Every remote key the game reads, declared once with its type. Its default is the same-named field of
// the defaults asset (content/configs/RemoteConfigDefaults.json), or the value given here for a key the
// asset lacks. Read with IRemoteConfigService::Get(RemoteKeys::SkipTutorial); a key not declared here
// cannot be read.
struct RemoteKeys {
    static inline const RemoteKey<bool> EnableDebug{"enable_debug"};
    static inline const RemoteKey<bool> NetworkStatusByRequest{"networkStatusByRequest", false};
    static inline const RemoteKey<float> CurrencyExchangeRate{"currencyExchangeRate"};
    static inline const RemoteKey<int> HitsForKnockdown{"hitsForKnockdown"};
    static inline const RemoteKey<int> HitsCooldown{"hitsCooldown"};
    static inline const RemoteKey<bool> SkipTutorial{"skipTutorial", false};
    static inline const RemoteKey<bool> UnforcedTutorial{"unforcedTutorial", false};
    // Satiety lost to a dirty lollipop; the defaults asset has no field for it (0 reads as 0.5).
    static inline const RemoteKey<float> DirtyFoodSatietyDiff{"dirty_food_satiety_diff", 0.0f};
    static inline const RemoteKey<ObjectsRestoreData> ObjectsRestoring{"objectsRestoringData"};
    // A list of {objectType, UpdateTime}; decoded by the restore service, which knows the object types.
    static inline const RemoteKey<std::string> CustomObjectsRestoreSet{"customObjectsRestoreSet"};
    // The needs' records stay text here: their reader decodes them with its own fallback to the defaults
    // asset's record (an all-zero record would drain every need at once).
    static inline const RemoteKey<std::string> PropertyDrainDuration{"propertyDrainDurationData"};
    static inline const RemoteKey<std::string> VipPropertyDrainDuration{"vipPropertyDrainDurationData"};
    static inline const RemoteKey<std::string> InitialProperty{"initialPropertyData"};
    static inline const RemoteKey<std::string> SleepBySecondImpact{"sleepBySecondImpact"};
    static inline const RemoteKey<bool> IsAutoSleepOnExit{"isAutoSleepOnExit"};
    // The mattress: hard-currency price of skipping sleep, and the needs' restrictions on sleep (JSON text).
    static inline const RemoteKey<int> SkipSleepPrice{"skipSleepPrice"};
    static inline const RemoteKey<std::string> SleepingRestrictions{"sleepingRestrictions"};
    // Monetisation. The lists stay text: their readers decode them and log what does not decode.
    static inline const RemoteKey<std::string> Products{"products"};
    static inline const RemoteKey<std::int64_t> InterTimeoutInSeconds{"interTimeoutInSeconds"};
    static inline const RemoteKey<std::int64_t> InterDelayAfterRewardInSeconds{
        "interDelayAfterRewardInSeconds"};
    static inline const RemoteKey<bool> BannerEnabled{"bannerEnabled"};
    static inline const RemoteKey<std::string> RestrictedAdsPlacements{"restrictedAdsPlacements"};
    static inline const RemoteKey<std::string> RateUsShowMoment{"rate_us_show_moment", ""};
    static inline const RemoteKey<std::string> Offer{"offer"};
    static inline const RemoteKey<std::string> ShopOffers{"shopOffers"};
    static inline const RemoteKey<std::int64_t> HardForRewardInShop{"hardForRewardInShop", 0};
    static inline const RemoteKey<bool> SkipShopRewardedTimer{"skip_shop_rewarded_timer", false};
    // Offer presenting: the lists as text, decoded by their reader.
    static inline const RemoteKey<std::string> OfferTypeTier{"offerTypeTier"};
    static inline const RemoteKey<std::string> WeightGroups{"weightGroups"};
    static inline const RemoteKey<std::string> PlacementToOfferGroup{"placementToOfferGroup"};
    static inline const RemoteKey<std::string> OfferGroups{"offerGroups"};
    static inline const RemoteKey<std::string> ExhaustionGroups{"exhaustionGroups"};
    static inline const RemoteKey<std::string> TierAddWeights{"tierAddWeights"};
    static inline const RemoteKey<std::string> OfferTierWeights{"offerTierWeights"};
    static inline const RemoteKey<std::string> PlacementToSubVariant{"placementToSubVariant"};
    static inline const RemoteKey<std::string> IgnoringTimeoutPlacements{"ignoringTimeoutPlacements"};
    static inline const RemoteKey<std::string> PlacementParamsOverrides{"placementParamsOverrides"};
    static inline const RemoteKey<std::string> RestrictPlacements{"restrictPlacements"};
    static inline const RemoteKey<std::string> FirstSessionRestrictedPlacements{
        "firstSessionRestrictedPlacements"};
    static inline const RemoteKey<std::string> ManualPlacements{"manualPlacements"};
    static inline const RemoteKey<std::int64_t> OfferShowTimeout{"offerShowTimeout"};
    static inline const RemoteKey<std::int64_t> StartMonetizationWeight{"startMonetizationWeight"};
    static inline const RemoteKey<std::int64_t> MaxMonetizationWeight{"maxMonetizationWeight"};
    static inline const RemoteKey<std::int64_t> MonetizationWeightPerDay{"monetizationWeightPerDay"};
    static inline const RemoteKey<std::int64_t> StartUserExhaustion{"startUserExhaustion"};
    static inline const RemoteKey<std::int64_t> MaxUserExhaustion{"maxUserExhaustion"};
    static inline const RemoteKey<std::int64_t> UserExhaustionPerDay{"userExhaustionPerDay"};
    static inline const RemoteKey<std::int64_t> WeightAddedWhenCancel{"weightAddedWhenCancel"};
    static inline const RemoteKey<std::string> CascadeStrategy{"cascadeStrategy"};
    static inline const RemoteKey<std::string> CascadeInterruptionStrategy{"cascadeInterruptionStrategy"};
    // The objectives' drop tables and cooldowns; decoded by the reward service, which knows their records.
    static inline const RemoteKey<std::string> RewardServiceSetup{"rewardServiceSetup"};
    // The rides' usage limits and repair prices (hard currency), and their repair time in minutes.
    static inline const RemoteKey<int> BasketballUsagesPerSession{"basketballUsagesPerSession"};
    static inline const RemoteKey<int> BasketballUsagesPerInteraction{"basketballUsagesPerInteraction"};
    static inline const RemoteKey<int> BasketballRepairPrice{"basketballRepairPrice"};
    static inline const RemoteKey<int> TrampolineUsagesPerSession{"trampolineUsagesPerSession"};
    static inline const RemoteKey<int> TrampolineUsagesPerInteraction{"trampolineUsagesPerInteraction"};
    static inline const RemoteKey<int> TrampolineRepairPrice{"trampolineRepairPrice"};
    static inline const RemoteKey<int> SwingUsagesPerSession{"swingUsagesPerSession"};
    static inline const RemoteKey<int> SwingUsagesPerInteraction{"swingUsagesPerInteraction"};
    static inline const RemoteKey<int> SwingRepairPrice{"swingRepairPrice"};
    static inline const RemoteKey<int> RepairTime{"repairTime"};
    // A list of {Type, Soft, Amount}; decoded by the washing items service with its own fallback.
    static inline const RemoteKey<std::string> SoapPurchaseData{"soapPurchaseData"};
    // The weapon hit impacts: lists of PropertyModificationData as text, fractions of a need's range.
    static inline const RemoteKey<std::string> EggProjectileHitImpact{"eggProjectileHitImpact"};
    static inline const RemoteKey<std::string> PetardProjectileHitImpact{"petardProjectileHitImpact"};
    static inline const RemoteKey<std::string> SlingshotProjectileHitImpact{"slingshotProjectileHitImpact"};
    // The locked cabin's code; served only, the defaults asset has no field for it.
    static inline const RemoteKey<std::string> SkibidiPassword{"skibidiPassword", ""};
    // The offer modals: variant choice, variant setups, the plan switcher's settings and the two links.
    static inline const RemoteKey<std::string> DefaultMegaPackVariant{"defaultMegaPackVariant"};
    static inline const RemoteKey<std::string> MegaPackVariantsPerShow{"megaPackVariantsPerShow"};
    static inline const RemoteKey<std::string> MegaPacksVariants{"megaPacksVariants"};
    static inline const RemoteKey<std::string> DefaultSubscriptionVariant{"defaultSubscriptionVariant"};
    static inline const RemoteKey<std::string> SubScreenVariantsPerShow{"subScreenVariantsPerShow"};
    static inline const RemoteKey<std::string> SubscriptionVariants{"subscriptionVariants"};
    static inline const RemoteKey<std::string> SubscribeTolvekPlusSettings{"subscribeTolvekPlusSettings"};
    static inline const RemoteKey<bool> IsSwitcherSubscriptionOnInStart{"isSwitcherSubscriptionOnInStart",
                                                                        false};
    static inline const RemoteKey<std::string> PrivacyUrl{"privacyUrl"};
    static inline const RemoteKey<std::string> TermsUrl{"termsUrl"};
    // The TV stand's record {StandMode, NextVideoOnClick, PlayAudio} as text; decoded by the stand with its
    // own fallback.
    static inline const RemoteKey<std::string> TvStandSetup{"tvStandSetup"};
    // The street's rat roll {RatSpawnChance, CheckRatSpawnEvery} and pigeon roll {PigeonSpawnChance,
    // SeedDropChance} as text; their readers decode them and report what does not decode.
    static inline const RemoteKey<std::string> RatSpawnData{"ratSpawnData"};
    static inline const RemoteKey<std::string> PigeonSpawnData{"pigeonSpawnData"};
    // The mood a slip on a wet-floor sign's puddle costs (0: the sign's own 0.1); served only.
    static inline const RemoteKey<float> FallWaterSignMoodDiff{"fall_water_sign_mood_diff", 0.0f};
    // The street gas pipe's rest in minutes as text; decoded by the pipe with its own fallback of 1 minute.
    static inline const RemoteKey<std::string> StreetPipeCooldown{"streetPipeCooldown"};
    // Hours the mailbox's letter stays away after a good code; served only (0: back at the next visit).
    static inline const RemoteKey<double> MailRestoreTime{"mailRestoreTime", 0.0};
    // The percent chance that the street's homeless man shows up; served only (0: never).
    static inline const RemoteKey<double> ProbabilityAppearingHomeless{"probabilityAppearingHomeless", 0.0};
    // The street's glass money box: the hits that break it and the soft currency of its first prize.
    static inline const RemoteKey<std::int64_t> GlassMoneyBreakHitCount{"glassMoneyBreakHitCount"};
    static inline const RemoteKey<std::int64_t> GlassMoneySoftAmount{"glassMoneySoftAmount"};
};

}  // namespace game::Core::Services::RemoteConfig
