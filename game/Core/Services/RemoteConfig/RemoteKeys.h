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
    // A list of {Type, Soft, Amount}; decoded by the washing items service with its own fallback.
    static inline const RemoteKey<std::string> SoapPurchaseData{"soapPurchaseData"};
    // The locked cabin's code; served only, the defaults asset has no field for it.
    static inline const RemoteKey<std::string> SkibidiPassword{"skibidiPassword", ""};
};

}  // namespace game::Core::Services::RemoteConfig
