#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/Care/Properties/PropertyConfigParsedResult.h"
#include "game/Care/Properties/PropertyModificationData.h"
#include "game/Configs/RemoteConfigDefaults.h"
#include "game/Core/Services/RemoteConfig/IRemoteConfigService.h"
#include "game/Data/ISubscriptionService.h"

namespace game::Properties {

// Reads the remote needs configuration: every remote key of the needs is read here.
//
// A drain or initial record that is missing, blank or does not decode falls back to the defaults
// asset's record (logged as an error): an all-zero record would drain every need at once or start a
// new cat with every need empty.
class PropertyDataParser {
public:
    // `defaults` may be null (then the fallback is the all-zero record).
    PropertyDataParser(std::shared_ptr<Core::Services::RemoteConfig::IRemoteConfigService> remoteConfig,
                       std::shared_ptr<OffersSystem::ISubscriptionService> subscriptionService,
                       std::shared_ptr<Configs::RemoteConfigDefaults> defaults);

    // The drain record (the subscriber's while subscribed), the initial levels and the auto-sleep flag.
    PropertyConfigParsedResult ParseConfig() const;

    // "sleepBySecondImpact"; an unreadable value is logged as an error and reads as an empty list.
    static std::vector<PropertyModificationData> ReadSleepBySecondImpact(
        Core::Services::RemoteConfig::IRemoteConfigService& remoteConfig);

private:
    template <class T>
    T ReadRecord(const Core::Services::RemoteConfig::RemoteKey<std::string>& key,
                 const Configs::RawJsonValue* fallback) const;

    std::shared_ptr<Core::Services::RemoteConfig::IRemoteConfigService> _remoteConfig;
    std::shared_ptr<OffersSystem::ISubscriptionService> _subscriptionService;
    std::shared_ptr<Configs::RemoteConfigDefaults> _defaults;
};

}  // namespace game::Properties
