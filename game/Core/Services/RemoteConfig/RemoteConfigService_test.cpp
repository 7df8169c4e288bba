#include "game/Core/Services/RemoteConfig/RemoteConfigService.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/async/TaskCompletionSource.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "packages/services-sdk/Flexor/Parameter.h"

namespace game::Core::Services::RemoteConfig {
namespace {

using OrbexSdk::Flexor::FlexorConfig;
using OrbexSdk::Flexor::Parameter;

class FakeClient final : public IRemoteConfigClient {
public:
    void Initialize() override {
        if (failInitialize) {
            throw std::runtime_error("no SDK");
        }
    }
    engine::Task<engine::JsonValue> FetchConfig(int cacheDuration) override {
        fetchedWith = cacheDuration;
        return fetch.GetTask();
    }
    engine::Task<FlexorConfig> Activate() override { return engine::Task<FlexorConfig>::FromResult(config); }

    bool failInitialize = false;
    int fetchedWith = 0;
    engine::TaskCompletionSource<engine::JsonValue> fetch;
    FlexorConfig config;
};

class RemoteConfigServiceTest : public ::testing::Test {
protected:
    RemoteConfigServiceTest() { _defaults->hitsForKnockdown = 4; }

    engine::Runtime _runtime;
    std::shared_ptr<Configs::RemoteConfigDefaults> _defaults =
        std::make_shared<Configs::RemoteConfigDefaults>();
    std::shared_ptr<FakeClient> _client = std::make_shared<FakeClient>();
    RemoteConfigService _service = engine::ConstructWith<RemoteConfigService>(_defaults, _client);
};

TEST_F(RemoteConfigServiceTest, ReadingBeforeBootstrapThrows) {
    try {
        _service.GetValue("hitsForKnockdown");
        FAIL() << "no exception";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "You have to bootstrap RemoteConfig first");
    }
    auto bootstrap = _service.Bootstrap();
    EXPECT_EQ(_client->fetchedWith, 3600);
    EXPECT_THROW(_service.GetValue("hitsForKnockdown"), std::logic_error);  // still fetching
    _client->fetch.SetResult(engine::JsonValue());
    EXPECT_TRUE(bootstrap.IsCompletedSuccessfully());
    EXPECT_EQ(_service.GetValue("hitsForKnockdown").LongValue(), 4);
}

TEST_F(RemoteConfigServiceTest, RemoteValueWinsAndMissingKeysFallBackToTheDefaultsAsset) {
    std::vector<Parameter> parameters;
    parameters.emplace_back(1, "hitsForKnockdown", engine::JsonValue(9));
    parameters.emplace_back(2, "networkStatusByRequest", engine::JsonValue(true));
    _client->config = FlexorConfig(std::move(parameters));
    _client->fetch.SetResult(engine::JsonValue());
    auto bootstrap = _service.Bootstrap();
    ASSERT_TRUE(bootstrap.IsCompletedSuccessfully());

    EXPECT_EQ(_service.GetValue("hitsForKnockdown").LongValue(), 9);
    EXPECT_TRUE(_service.GetValue("networkStatusByRequest").BoolValue());
    EXPECT_TRUE(_service.HasValue("hitsForKnockdown"));
    EXPECT_FALSE(_service.HasValue("hitsCooldown"));
    EXPECT_EQ(_service.GetValue("hitsCooldown").LongValue(), 5);
    EXPECT_EQ(_service.GetValue("ForceDefaults").StringValue(), "False");
    EXPECT_EQ(_service.GetValue("currencyExchangeRate").DoubleValue(), 0.5);
    EXPECT_EQ(_service.GetValue("noSuchKey").StringValue(), "");
    EXPECT_EQ(_service.GetValue("noSuchKey").LongValue(), 0);
    EXPECT_EQ(_service.GetValue<std::vector<std::string>>("restrictedAdsPlacements"),
              std::vector<std::string>{});
}

TEST_F(RemoteConfigServiceTest, FailedStartIsLoggedAndTheRunAnswersFromTheDefaults) {
    _client->failInitialize = true;
    engine::LogCapture log;
    auto bootstrap = _service.Bootstrap();
    ASSERT_TRUE(bootstrap.IsCompletedSuccessfully());
    EXPECT_TRUE(log.Contains("no SDK"));
    EXPECT_FALSE(_service.HasValue("hitsForKnockdown"));
    EXPECT_EQ(_service.GetValue("hitsForKnockdown").LongValue(), 4);
    EXPECT_FALSE(_service.GetValue("networkStatusByRequest").BoolValue());
}

TEST_F(RemoteConfigServiceTest, InitializationAwaiterCompletesAtAFrameUpdateNotAtOnce) {
    _client->fetch.SetResult(engine::JsonValue());
    _service.Bootstrap().Forget();
    auto awaiter = _service.InitializationAwaiter();
    EXPECT_FALSE(awaiter.IsCompleted());
    _runtime.Frame(1.0f / 60);
    EXPECT_TRUE(awaiter.IsCompletedSuccessfully());
}

}  // namespace
}  // namespace game::Core::Services::RemoteConfig
