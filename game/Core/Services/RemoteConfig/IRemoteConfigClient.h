#pragma once

#include "engine/async/Task.h"
#include "engine/json/JsonValue.h"
#include "packages/services-sdk/Flexor/FlexorConfig.h"

namespace game::Core::Services::RemoteConfig {

// The services SDK's remote-configuration client as the facade uses it (FlexorRemoteConfigClient, or a
// test's own).
class IRemoteConfigClient {
public:
    virtual ~IRemoteConfigClient() = default;
    virtual void Initialize() = 0;
    virtual engine::Task<engine::JsonValue> FetchConfig(int cacheDuration) = 0;
    virtual engine::Task<OrbexSdk::Flexor::FlexorConfig> Activate() = 0;
};

}  // namespace game::Core::Services::RemoteConfig
