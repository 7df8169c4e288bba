/*
 * Declares the stateless adapter through which the remote configuration service reaches the SDK,
 * behind an interface that lets another client take its place.
 */
#pragma once

#include "game/Core/Services/RemoteConfig/IRemoteConfigClient.h"

namespace game::Core::Services::RemoteConfig {

// IRemoteConfigClient over the SDK's static Flexor.
class FlexorRemoteConfigClient final : public IRemoteConfigClient {
public:
    void Initialize() override;
    engine::Task<engine::JsonValue> FetchConfig(int cacheDuration) override;
    engine::Task<OrbexSdk::Flexor::FlexorConfig> Activate() override;
};

}  // namespace game::Core::Services::RemoteConfig
