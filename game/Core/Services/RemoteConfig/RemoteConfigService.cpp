/*
 * Runs the start-up of the remote configuration and answers reads by key. Bootstrap initializes
 * the client, fetches, activates and then raises the ready flag; until then a read throws. A read
 * goes through Decoded, which returns the cached value or has the key decode what GetValue finds,
 * first in the activated configuration and then in the defaults asset.
 */
#include "game/Core/Services/RemoteConfig/RemoteConfigService.h"

#include <stdexcept>

#include "engine/async/Wait.h"
#include "engine/core/Log.h"
#include "game/Core/Services/RemoteConfig/FlexorRemoteConfigClient.h"

namespace game::Core::Services::RemoteConfig {

namespace {

// A free coroutine with its own reference to the flag, so it never touches the service while
// waiting.
engine::Task<void> WaitReady(std::shared_ptr<bool> ready) {
    // Named: g++ 12 destroys a predicate converted inside a co_await expression twice.
    engine::Wait untilReady = engine::WaitUntil([ready] { return *ready; });
    co_await untilReady;
}

}  // namespace

RemoteConfigService::RemoteConfigService()
    : _client(Get<IRemoteConfigClient>() ? Get<IRemoteConfigClient>()
                                         : std::make_shared<FlexorRemoteConfigClient>()) {}

engine::Task<void> RemoteConfigService::InitializationAwaiter() {
    return WaitReady(_isReady);
}

engine::Task<void> RemoteConfigService::Bootstrap() {
    std::shared_ptr<IRemoteConfigClient> client = _client;
    try {
        client->Initialize();
        co_await client->FetchConfig(CACHE_DURATION_SECONDS);
        OrbexSdk::Flexor::FlexorConfig activated = co_await client->Activate();
        _flexorConfig = std::move(activated);
    } catch (const std::exception& e) {
        engine::Log::Exception(e, "RemoteConfig");
    }
    // Reached after a failure too, so that awaiters finish and reads get an answer from the
    // defaults.
    _decoded.clear();
    *_isReady = true;
}

std::shared_ptr<const void> RemoteConfigService::Decoded(const RemoteKeyBase& key) {
    // The cache is keyed by the key's address, which works because keys cannot be copied.
    if (auto found = _decoded.find(&key); found != _decoded.end()) {
        return found->second;
    }
    // A refused served value reads as the defaults asset's.
    const ParameterVariant raw = GetValue(key.Name());
    // Only a served value needs a fallback; for an unserved key, raw already is the asset's value.
    std::shared_ptr<const void> value =
        HasValue(key.Name()) ? key.Decode(raw, DefaultValue(key.Name())) : key.Decode(raw);
    _decoded.emplace(&key, value);
    return value;
}

ParameterVariant RemoteConfigService::GetValue(std::string_view key) {
    if (!*_isReady) {
        throw std::logic_error("You have to bootstrap RemoteConfig first");
    }
    if (_flexorConfig && _flexorConfig->HasValue(key)) {
        return _flexorConfig->GetValue(key);
    }
    return DefaultValue(key);
}

ParameterVariant RemoteConfigService::DefaultValue(std::string_view key) {
    try {
        if (std::optional<std::string> text = Get<Configs::RemoteConfigDefaults>()->GetDefaultText(key)) {
            return ParameterVariant(std::move(*text));
        }
        return ParameterVariant();
    } catch (const std::exception&) {
        // An asset that throws gives the integer 0, not the empty variant of a missing field.
        return ParameterVariant(std::int32_t{0});
    }
}

bool RemoteConfigService::HasValue(std::string_view key) {
    return _flexorConfig && _flexorConfig->HasValue(key);
}

}  // namespace game::Core::Services::RemoteConfig
