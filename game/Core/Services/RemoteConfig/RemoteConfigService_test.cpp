/*
 * Tests the remote configuration service through a fake client whose fetch stays pending until the
 * test completes it, and checks the declared keys against the defaults asset. A typical test sets
 * the configuration to activate, completes the fetch, runs Bootstrap and reads keys. With the
 * fetch completed, Bootstrap ends within the call, so its task can be checked at once, and it can
 * be run again on the same service to bring in another configuration.
 */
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

// A client under the test's control: Initialize can be made to throw, and Activate returns
// whatever config holds at that moment. The fetch is a single completion source, so once its
// result is set, later bootstraps pass through it without waiting.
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
    // The asset answers 4 where the tests serve 9, so the source of a read value can be told from
    // the number.
    RemoteConfigServiceTest() { _defaults->hitsForKnockdown = 4; }

    // The order of these members matters: the runtime is built before the service and destroyed
    // after it, and the service is constructed from the two pointers declared above it.
    engine::Runtime _runtime;
    std::shared_ptr<Configs::RemoteConfigDefaults> _defaults =
        std::make_shared<Configs::RemoteConfigDefaults>();
    std::shared_ptr<FakeClient> _client = std::make_shared<FakeClient>();
    RemoteConfigService _service = engine::ConstructWith<RemoteConfigService>(_defaults, _client);
};

// Follows one start-up through its stages: not begun, fetch pending, fetch completed. Nothing is
// served, so the last read gives the asset's 4.
TEST_F(RemoteConfigServiceTest, ReadingBeforeBootstrapThrows) {
    try {
        _service.Get(RemoteKeys::HitsForKnockdown);
        FAIL() << "no exception";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "You have to bootstrap RemoteConfig first");
    }
    // Bootstrap runs up to the pending fetch before it returns, so the cache duration has already
    // been passed to the client.
    auto bootstrap = _service.Bootstrap();
    EXPECT_EQ(_client->fetchedWith, 3600);
    EXPECT_THROW(_service.Get(RemoteKeys::HitsForKnockdown), std::logic_error);  // still fetching
    // Setting the result resumes Bootstrap within this call; no frame update is needed before the
    // task is complete.
    _client->fetch.SetResult(engine::JsonValue());
    EXPECT_TRUE(bootstrap.IsCompletedSuccessfully());
    EXPECT_EQ(_service.Get(RemoteKeys::HitsForKnockdown), 4);
}

// Serves an integer, a boolean and an object, then reads those keys and several unserved ones, so
// each step of the lookup order is exercised.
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
    EXPECT_EQ(_service.Get(RemoteKeys::ObjectsRestoring), (ObjectsRestoreData{30, 5}));
    EXPECT_TRUE(_service.IsServed(RemoteKeys::HitsForKnockdown));
    // Not served, yet the next line reads 5: IsServed looks at the activated configuration alone,
    // not at whether a value can be found.
    EXPECT_FALSE(_service.IsServed(RemoteKeys::HitsCooldown));
    EXPECT_EQ(_service.Get(RemoteKeys::HitsCooldown), 5);
    EXPECT_FLOAT_EQ(_service.Get(RemoteKeys::CurrencyExchangeRate), 0.5f);
    EXPECT_FALSE(_service.Get(RemoteKeys::EnableDebug));
    // Keys the defaults asset lacks read as their declared defaults.
    EXPECT_FALSE(_service.Get(RemoteKeys::SkipTutorial));
    EXPECT_FALSE(_service.Get(RemoteKeys::UnforcedTutorial));
}

// Initialize throws inside Bootstrap's try block, so the fetch is never requested and its unset
// result holds nothing up. The task still completes successfully, which is what lets the start-up
// go on.
TEST_F(RemoteConfigServiceTest, FailedStartIsLoggedAndTheRunAnswersFromTheDefaults) {
    _client->failInitialize = true;
    engine::LogCapture log;
    auto bootstrap = _service.Bootstrap();
    ASSERT_TRUE(bootstrap.IsCompletedSuccessfully());
    EXPECT_TRUE(log.Contains("no SDK"));
    EXPECT_FALSE(_service.IsServed(RemoteKeys::HitsForKnockdown));
    EXPECT_EQ(_service.Get(RemoteKeys::HitsForKnockdown), 4);
    EXPECT_FALSE(_service.Get(RemoteKeys::NetworkStatusByRequest));
    EXPECT_EQ(_service.Get(RemoteKeys::ObjectsRestoring), ObjectsRestoreData{});
}

// A record is decoded at its first read and kept until the configuration changes: a value that does not
// decode says so once per configuration, however often it is read.
TEST_F(RemoteConfigServiceTest, RecordsAreDecodedOncePerConfiguration) {
    std::vector<Parameter> bad;
    // Text in a float member makes the whole record undecodable, so the read falls back to the
    // asset's zeros.
    bad.emplace_back(1, "objectsRestoringData",
                     engine::JsonValue::Parse(R"({"RareObjectUpdateTime": "soon"})"));
    _client->config = FlexorConfig(std::move(bad));
    _client->fetch.SetResult(engine::JsonValue());
    engine::LogCapture log;
    ASSERT_TRUE(_service.Bootstrap().IsCompletedSuccessfully());
    // Three reads cause one decode: the result of a refusal is cached like any other, so the
    // warning is not repeated.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(_service.Get(RemoteKeys::ObjectsRestoring), ObjectsRestoreData{});
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"objectsRestoringData\" does not decode"));

    // A new configuration: decoded again, once.
    std::vector<Parameter> good;
    good.emplace_back(1, "objectsRestoringData", engine::JsonValue::Parse(R"({"RareObjectUpdateTime": 12})"));
    _client->config = FlexorConfig(std::move(good));
    // The second Bootstrap replaces the configuration and empties the cache. The JSON gives only
    // the rare time, so the record reads as 12 and 0.
    ASSERT_TRUE(_service.Bootstrap().IsCompletedSuccessfully());
    EXPECT_EQ(_service.Get(RemoteKeys::ObjectsRestoring), (ObjectsRestoreData{12, 0}));
    EXPECT_EQ(_service.Get(RemoteKeys::ObjectsRestoring), (ObjectsRestoreData{12, 0}));
    // The capture spans both configurations: the one warning is from the first, and the second
    // added none.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

// A served value its key cannot hold (beyond the key's integer range, not a finite number of its type, a
// record member that is not finite) is refused with a warning naming the key, and reads as the defaults
// asset's value, or the declared default when the asset has none; the other keys read as served.
TEST_F(RemoteConfigServiceTest, AServedValueOutOfItsKeysRangeReadsAsTheDefaultWithAWarning) {
    // One refused value: a label for the failure trace, the key it is served under, the value, and
    // a text the warning must contain.
    struct Case {
        const char* name;
        const char* key;
        engine::JsonValue served;
        const char* problem;
    };
    // The limits are crossed narrowly where possible: -2147483649 and 2147483648 each lie one step
    // outside 32 bits. For 1e20 the 64-bit read gives 0, and the value read as a double reveals
    // the overflow. 1e39 is finite as a double but exceeds the largest float, about 3.4e38.
    const Case cases[] = {
        {"int below 32 bits", "repairTime", engine::JsonValue(-2147483649LL), "out of the range of its type"},
        {"int beyond 32 bits", "trampolineRepairPrice", engine::JsonValue(2147483648LL),
         "out of the range of its type"},
        {"int as text beyond 32 bits", "trampolineRepairPrice", engine::JsonValue("2147483648"),
         "out of the range of its type"},
        {"int beyond 64 bits", "interTimeoutInSeconds", engine::JsonValue(1e20),
         "out of the range of its type"},
        {"int 1e308", "repairTime", engine::JsonValue(1e308), "out of the range of its type"},
        {"float NaN", "currencyExchangeRate", engine::JsonValue("NaN"), "not a finite number"},
        {"float Infinity", "currencyExchangeRate", engine::JsonValue("Infinity"), "not a finite number"},
        {"float -Infinity", "currencyExchangeRate", engine::JsonValue("-Infinity"), "not a finite number"},
        {"float 1e308", "currencyExchangeRate", engine::JsonValue(1e308), "not a finite number"},
        {"record member NaN", "objectsRestoringData",
         engine::JsonValue::Parse(R"({"RareObjectUpdateTime": "NaN"})"), "does not decode"},
        {"record member beyond a float", "objectsRestoringData",
         engine::JsonValue::Parse(R"({"OftenObjectUpdateTime": 1e39})"), "does not decode"},
        {"text for an int", "repairTime", engine::JsonValue("soon"), "is not a finite number"},
        {"empty text for an int", "repairTime", engine::JsonValue(""), "is not a finite number"},
        {"object for a float", "currencyExchangeRate", engine::JsonValue::Parse("{}"), "is not a number"},
        {"served-only float NaN", "fall_water_sign_mood_diff", engine::JsonValue("NaN"),
         "not a finite number"},
    };
    // Non-zero values, so that falling back to the asset can be told from a record that was merely
    // zero-initialized.
    _defaults->objectsRestoringData.Json =
        engine::JsonValue::Parse(R"({"RareObjectUpdateTime": 7, "OftenObjectUpdateTime": 3})");
    _client->fetch.SetResult(engine::JsonValue());
    // Each pass serves one bad value beside a good one, then reads all the keys used in the table.
    // The keys not served in that pass read as their defaults as well, so the same expectations
    // fit every case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Parameter> parameters;
        parameters.emplace_back(1, c.key, c.served);
        parameters.emplace_back(2, "hitsForKnockdown", engine::JsonValue(9));
        _client->config = FlexorConfig(std::move(parameters));
        // A new capture for each pass, so the count below covers this case alone.
        engine::LogCapture log;
        ASSERT_TRUE(_service.Bootstrap().IsCompletedSuccessfully());
        EXPECT_EQ(_service.Get(RemoteKeys::RepairTime), 60);
        EXPECT_EQ(_service.Get(RemoteKeys::TrampolineRepairPrice), 20);
        EXPECT_EQ(_service.Get(RemoteKeys::InterTimeoutInSeconds), 15);
        EXPECT_FLOAT_EQ(_service.Get(RemoteKeys::CurrencyExchangeRate), 0.5f);
        EXPECT_EQ(_service.Get(RemoteKeys::ObjectsRestoring), (ObjectsRestoreData{7, 3}));
        EXPECT_EQ(_service.Get(RemoteKeys::FallWaterSignMoodDiff), 0.0f);
        EXPECT_EQ(_service.Get(RemoteKeys::HitsForKnockdown), 9);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "RemoteConfig: \"" + std::string(c.key) + "\""));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.problem));
    }
    // The largest values of the keys' types are taken.
    std::vector<Parameter> edges;
    edges.emplace_back(1, "trampolineRepairPrice", engine::JsonValue(2147483647LL));
    edges.emplace_back(2, "repairTime", engine::JsonValue(-2147483648LL));
    // The largest 64-bit integer rounds up to 2^63 as a double, which would fail the limit check.
    // It is accepted because the double is consulted only when the integer reads as 0.
    edges.emplace_back(3, "interTimeoutInSeconds", engine::JsonValue(9223372036854775807LL));
    _client->config = FlexorConfig(std::move(edges));
    engine::LogCapture log;
    ASSERT_TRUE(_service.Bootstrap().IsCompletedSuccessfully());
    EXPECT_EQ(_service.Get(RemoteKeys::TrampolineRepairPrice), 2147483647);
    EXPECT_EQ(_service.Get(RemoteKeys::RepairTime), -2147483648);
    EXPECT_EQ(_service.Get(RemoteKeys::InterTimeoutInSeconds), 9223372036854775807LL);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

// Each declared key has a default: the defaults asset's field of its name, or one in its declaration.
TEST(RemoteKeysTest, EveryDeclaredKeyHasADefault) {
    Configs::RemoteConfigDefaults defaults;
    // With an empty list the loop would check nothing and the test would pass.
    ASSERT_FALSE(RemoteKeyBase::All().empty());
    for (const RemoteKeyBase* key : RemoteKeyBase::All()) {
        // Comparing two booleans for inequality demands exactly one source: the check fails both
        // when a key has no default and when it has two.
        EXPECT_NE(key->HasDeclaredDefault(), defaults.GetDefaultText(key->Name()).has_value())
            << key->Name() << ": a default in the declaration or in the asset, not both";
    }
}

TEST_F(RemoteConfigServiceTest, InitializationAwaiterCompletesAtAFrameUpdateNotAtOnce) {
    _client->fetch.SetResult(engine::JsonValue());
    _service.Bootstrap().Forget();
    auto awaiter = _service.InitializationAwaiter();
    // Bootstrap has already ended here, yet the awaiter is pending: the wait tests the ready flag
    // at a frame update, which the next line supplies.
    EXPECT_FALSE(awaiter.IsCompleted());
    _runtime.Frame(1.0f / 60);
    EXPECT_TRUE(awaiter.IsCompletedSuccessfully());
}

}  // namespace
}  // namespace game::Core::Services::RemoteConfig
