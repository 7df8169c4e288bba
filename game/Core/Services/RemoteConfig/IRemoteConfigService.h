#pragma once

#include <string>
#include <string_view>

#include "engine/async/Task.h"
#include "engine/json/JsonCodec.h"
#include "packages/services-sdk/Flexor/Parameters/ParameterVariant.h"

namespace game::Core::Services::RemoteConfig {

using ParameterVariant = OrbexSdk::Flexor::Parameters::ParameterVariant;

// Every remote value of the game, by key: the value the remote configuration selected, else the
// same-named field of the defaults asset.
class IRemoteConfigService {
public:
    virtual ~IRemoteConfigService() = default;

    // Completes at the first frame update at which the facade is ready (never synchronously).
    virtual engine::Task<void> InitializationAwaiter() = 0;
    // The start-up of the facade; called once, by the start-up chain.
    virtual engine::Task<void> Bootstrap() = 0;
    // Throws std::logic_error "You have to bootstrap RemoteConfig first" before Bootstrap has ended.
    virtual ParameterVariant GetValue(std::string_view key) = 0;
    // Whether an activated remote configuration holds the key.
    virtual bool HasValue(std::string_view key) = 0;

    // The value's text decoded as JSON into T; decoding errors reach the caller.
    template <class T>
    T GetValue(std::string_view key) {
        return engine::JsonCodec::Decode<T>(GetValue(key).StringValue());
    }
};

}  // namespace game::Core::Services::RemoteConfig
