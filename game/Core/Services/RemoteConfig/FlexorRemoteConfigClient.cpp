/*
 * Forwards each call of the client interface unchanged to the SDK's static Flexor and hands its
 * tasks straight back, so the object holds no state of its own.
 */
#include "game/Core/Services/RemoteConfig/FlexorRemoteConfigClient.h"

#include "packages/services-sdk/Flexor/Flexor.h"

namespace game::Core::Services::RemoteConfig {

void FlexorRemoteConfigClient::Initialize() {
    OrbexSdk::Flexor::Flexor::Initialize();
}

engine::Task<engine::JsonValue> FlexorRemoteConfigClient::FetchConfig(int cacheDuration) {
    return OrbexSdk::Flexor::Flexor::FetchConfig(cacheDuration);
}

engine::Task<OrbexSdk::Flexor::FlexorConfig> FlexorRemoteConfigClient::Activate() {
    return OrbexSdk::Flexor::Flexor::Activate();
}

}  // namespace game::Core::Services::RemoteConfig
