#pragma once

#include <map>
#include <memory>
#include <optional>

#include "engine/core/TypeName.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "game/Configs/RemoteConfigDefaults.h"
#include "game/Core/Services/RemoteConfig/IRemoteConfigClient.h"
#include "game/Core/Services/RemoteConfig/IRemoteConfigService.h"

namespace game::Core::Services::RemoteConfig {

// Fetches and activates the remote configuration once, at start-up; a failure is logged and the whole
// run answers from the defaults asset. The client is the SDK's Flexor unless one is bound.
class RemoteConfigService final
    : public engine::Uses<Configs::RemoteConfigDefaults, engine::Optional<IRemoteConfigClient>>,
      public IRemoteConfigService {
    ENGINE_TYPE_NAME(RemoteConfigService)

public:
    static constexpr int CACHE_DURATION_SECONDS = 3600;

    RemoteConfigService();

    // The typed reads of the interface beside the dependency reads of the Uses base.
    using IRemoteConfigService::Get;

    engine::Task<void> InitializationAwaiter() override;
    // Activating a configuration drops the decoded values: each key is decoded again at its next read.
    engine::Task<void> Bootstrap() override;

    bool IsReady() const { return *_isReady; }

protected:
    using UsesBase::Get;
    ParameterVariant GetValue(std::string_view key) override;
    bool HasValue(std::string_view key) override;
    // Decoded once per configuration.
    std::shared_ptr<const void> Decoded(const RemoteKeyBase& key) override;

private:
    // The defaults asset's text of the key, or nothing.
    ParameterVariant DefaultValue(std::string_view key);

    std::shared_ptr<IRemoteConfigClient> _client;
    std::optional<OrbexSdk::Flexor::FlexorConfig> _flexorConfig;
    std::map<const RemoteKeyBase*, std::shared_ptr<const void>> _decoded;
    // Shared with waiting awaiters, which may outlive the service.
    std::shared_ptr<bool> _isReady = std::make_shared<bool>(false);
};

}  // namespace game::Core::Services::RemoteConfig
