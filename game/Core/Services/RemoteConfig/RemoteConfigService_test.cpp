#include "game/Core/Services/RemoteConfig/RemoteConfigService.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/async/TaskCompletionSource.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "game/Core/Services/RemoteConfig/RemoteKeys.h"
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
        _service.Get(RemoteKeys::HitsForKnockdown);
        FAIL() << "no exception";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "You have to bootstrap RemoteConfig first");
    }
    auto bootstrap = _service.Bootstrap();
    EXPECT_EQ(_client->fetchedWith, 3600);
    EXPECT_THROW(_service.Get(RemoteKeys::HitsForKnockdown), std::logic_error);  // still fetching
    _client->fetch.SetResult(engine::JsonValue());
    EXPECT_TRUE(bootstrap.IsCompletedSuccessfully());
    EXPECT_EQ(_service.Get(RemoteKeys::HitsForKnockdown), 4);
}

TEST_F(RemoteConfigServiceTest, RemoteValueWinsThenTheDefaultsAssetThenTheDeclaredDefault) {
    std::vector<Parameter> parameters;
    parameters.emplace_back(1, "hitsForKnockdown", engine::JsonValue(9));
    parameters.emplace_back(2, "networkStatusByRequest", engine::JsonValue(true));
    parameters.emplace_back(
        3, "objectsRestoringData",
        engine::JsonValue::Parse(R"({"RareObjectUpdateTime": 30, "OftenObjectUpdateTime": 5})"));
    _client->config = FlexorConfig(std::move(parameters));
    _client->fetch.SetResult(engine::JsonValue());
    auto bootstrap = _service.Bootstrap();
    ASSERT_TRUE(bootstrap.IsCompletedSuccessfully());

    EXPECT_EQ(_service.Get(RemoteKeys::HitsForKnockdown), 9);
    EXPECT_TRUE(_service.Get(RemoteKeys::NetworkStatusByRequest));
    EXPECT_EQ(_service.Get(RemoteKeys::ObjectsRestoring), (ObjectsRestoringData{30, 5}));
    EXPECT_TRUE(_service.IsServed(RemoteKeys::HitsForKnockdown));
    EXPECT_FALSE(_service.IsServed(RemoteKeys::HitsCooldown));
    EXPECT_EQ(_service.Get(RemoteKeys::HitsCooldown), 5);
    EXPECT_FLOAT_EQ(_service.Get(RemoteKeys::CurrencyExchangeRate), 0.5f);
    EXPECT_FALSE(_service.Get(RemoteKeys::EnableDebug));
    // Keys the defaults asset lacks read as their declared defaults.
    EXPECT_FALSE(_service.Get(RemoteKeys::SkipTutorial));
    EXPECT_FALSE(_service.Get(RemoteKeys::UnforcedTutorial));
}

TEST_F(RemoteConfigServiceTest, FailedStartIsLoggedAndTheRunAnswersFromTheDefaults) {
    _client->failInitialize = true;
    engine::LogCapture log;
    auto bootstrap = _service.Bootstrap();
    ASSERT_TRUE(bootstrap.IsCompletedSuccessfully());
    EXPECT_TRUE(log.Contains("no SDK"));
    EXPECT_FALSE(_service.IsServed(RemoteKeys::HitsForKnockdown));
    EXPECT_EQ(_service.Get(RemoteKeys::HitsForKnockdown), 4);
    EXPECT_FALSE(_service.Get(RemoteKeys::NetworkStatusByRequest));
    EXPECT_EQ(_service.Get(RemoteKeys::ObjectsRestoring), ObjectsRestoringData{});
}

// A record is decoded at its first read and kept until the configuration changes: a value that does not
// decode says so once per configuration, however often it is read.
TEST_F(RemoteConfigServiceTest, RecordsAreDecodedOncePerConfiguration) {
    std::vector<Parameter> bad;
    bad.emplace_back(1, "objectsRestoringData",
                     engine::JsonValue::Parse(R"({"RareObjectUpdateTime": "soon"})"));
    _client->config = FlexorConfig(std::move(bad));
    _client->fetch.SetResult(engine::JsonValue());
    engine::LogCapture log;
    ASSERT_TRUE(_service.Bootstrap().IsCompletedSuccessfully());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(_service.Get(RemoteKeys::ObjectsRestoring), ObjectsRestoringData{});
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"objectsRestoringData\" does not decode"));

    // A new configuration: decoded again, once.
    std::vector<Parameter> good;
    good.emplace_back(1, "objectsRestoringData", engine::JsonValue::Parse(R"({"RareObjectUpdateTime": 12})"));
    _client->config = FlexorConfig(std::move(good));
    ASSERT_TRUE(_service.Bootstrap().IsCompletedSuccessfully());
    EXPECT_EQ(_service.Get(RemoteKeys::ObjectsRestoring), (ObjectsRestoringData{12, 0}));
    EXPECT_EQ(_service.Get(RemoteKeys::ObjectsRestoring), (ObjectsRestoringData{12, 0}));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

// Each declared key has a default: the defaults asset's field of its name, or one in its declaration.
TEST(RemoteKeysTest, EveryDeclaredKeyHasADefault) {
    Configs::RemoteConfigDefaults defaults;
    ASSERT_FALSE(RemoteKeyBase::All().empty());
    for (const RemoteKeyBase* key : RemoteKeyBase::All()) {
        EXPECT_NE(key->HasDeclaredDefault(), defaults.GetDefaultText(key->Name()).has_value())
            << key->Name() << ": a default in the declaration or in the asset, not both";
    }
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
