#pragma once

#include <memory>
#include <string_view>

#include "engine/async/Task.h"
#include "game/Core/Services/RemoteConfig/RemoteKeys.h"

namespace game::Core::Services::RemoteConfig {

// Every remote value of the game, by declared key (RemoteKeys): the value the remote configuration
// selected, else the same-named field of the defaults asset, else the key's declared default.
class IRemoteConfigService {
public:
    virtual ~IRemoteConfigService() = default;

    // Completes at the first frame update at which the facade is ready (never synchronously).
    virtual engine::Task<void> InitializationAwaiter() = 0;
    // The start-up of the facade; called once, by the start-up chain.
    virtual engine::Task<void> Bootstrap() = 0;

    // The key's value. Throws std::logic_error "You have to bootstrap RemoteConfig first" before
    // Bootstrap has ended.
    template <class T>
    T Get(const RemoteKey<T>& key) {
        return *std::static_pointer_cast<const T>(Decoded(key));
    }
    // Whether an activated remote configuration holds the key.
    bool IsServed(const RemoteKeyBase& key) { return HasValue(key.Name()); }

protected:
    // The raw value of a key: served, else the defaults asset's text, else nothing.
    virtual ParameterVariant GetValue(std::string_view key) = 0;
    virtual bool HasValue(std::string_view key) = 0;
    // The key's decoded value; the service keeps it until the configuration changes.
    virtual std::shared_ptr<const void> Decoded(const RemoteKeyBase& key) {
        return key.Decode(GetValue(key.Name()));
    }
};

}  // namespace game::Core::Services::RemoteConfig
