#pragma once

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
};

}  // namespace game::Core::Services::RemoteConfig
