/*
 * Drives UserProps in a simulated SDK environment: frames of 20 ms move the debounce time on, and
 * the preference store is read and written directly. The tests cover when a burst is written, what
 * loading restores, how bad texts are replaced and that changes before Initialize throw. The
 * fixture starts the environment in its constructor, so it is running before a test makes its
 * UserProps.
 */
#include "packages/services-sdk/Core/UserProperties/UserProps.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/LogCapture.h"
#include "packages/services-sdk/SdkTestEnvironment_test.h"

namespace game::OrbexSdk::Core::UserProperties {
namespace {

using engine::JsonValue;

// The full keys in the store, that is the storage class's own keys behind the SDK prefix, because
// the tests go past that class.
constexpr const char* STORED_PROPERTIES = "@ORBEX_SDK/USER_PROPERTIES";
constexpr const char* STORED_COUNTERS = "@ORBEX_SDK/EVENT_COUNTERS";
// Ten of these frames make up the 200 ms debounce.
constexpr float FRAME = 0.02f;  // 20 ms

class UserPropsTest : public ::testing::Test {
protected:
    UserPropsTest() { _env.StartOrbex(); }

    // Runs frames of 20 ms and gives the frames (1-based) after which the stored text changed.
    std::vector<int> WritesDuring(int frames, const char* key) {
        std::vector<int> writes;
        // The text at the start is the baseline, so only changes during the watched frames count.
        // A write that stores the same text again goes unseen.
        std::string last = _env.Prefs().GetString(key);
        for (int i = 1; i <= frames; ++i) {
            _env.RunFrames(1, FRAME);
            const std::string now = _env.Prefs().GetString(key);
            if (now != last) {
                writes.push_back(i);
                last = now;
            }
        }
        return writes;
    }

    // Declared before the environment, so the capture exists while the environment is built and
    // until after it is torn down.
    engine::LogCapture _log;
    testing::SdkTestEnvironment _env;
};

TEST_F(UserPropsTest, CountersAreSavedOnce200MsAfterABurst) {
    UserProps props;
    props.Initialize();
    props.TrackEvent("level_up");
    // Two frames are 40 ms, well short of the 200 ms wait, so the next call replaces the save that
    // is waiting.
    _env.RunFrames(2, FRAME);
    props.TrackEvent("level_up");
    _env.RunFrames(2, FRAME);
    props.TrackEvent("level_up");
    // The live map counts at once; only the write waits.
    EXPECT_EQ(props.EventCounters()->at("level_up"), 3);

    // The third call was at 80 ms; the save comes 200 ms after it, at 280 ms: the 10th frame watched.
    EXPECT_EQ(WritesDuring(20, STORED_COUNTERS), (std::vector<int>{10}));
    EXPECT_EQ(_env.Prefs().GetString(STORED_COUNTERS), R"({"level_up":3})");
}

TEST_F(UserPropsTest, FivePropertyChangesWithin200MsAreWrittenOnceWithTheLastContent) {
    UserProps props;
    props.Initialize();
    // The rounds start at 0, 40, 80, 120 and 160 ms and the loop ends at 200 ms. Both changes of a
    // round fall on the same moment, and they share one save.
    for (int i = 1; i <= 5; ++i) {
        props.SetUserProperty("level", JsonValue(i));
        props.SetUserProperty("name_" + std::to_string(i), JsonValue("x"));
        _env.RunFrames(2, FRAME);
    }
    // The fifth change was at 160 ms; the save comes 200 ms later, at 360 ms: the 8th frame watched.
    EXPECT_EQ(WritesDuring(30, STORED_PROPERTIES), (std::vector<int>{8}));
    // Replacing "level" keeps its first position in the ordered map, while its value becomes that
    // of the last round.
    EXPECT_EQ(_env.Prefs().GetString(STORED_PROPERTIES),
              R"({"level":5,"name_1":"x","name_2":"x","name_3":"x","name_4":"x","name_5":"x"})");
}

TEST_F(UserPropsTest, InitializeLoadsTheStoredMaps) {
    // The texts must be in the store before Initialize, the call that loads them.
    _env.Prefs().SetString(STORED_PROPERTIES,
                           R"({"af_status":"Organic","vip":true,"level":7,"rate":0.5,"tags":[1]})");
    _env.Prefs().SetString(STORED_COUNTERS, R"({"purchase_success":2,"app_foreground":11})");
    UserProps props;
    EXPECT_FALSE(props.IsInitialized());
    props.Initialize();

    ASSERT_EQ(props.UserProperties()->size(), 5u);
    EXPECT_EQ(props.UserProperties()->at("af_status"), JsonValue("Organic"));
    EXPECT_EQ(props.UserProperties()->at("tags"), JsonValue::Parse("[1]"));
    EXPECT_EQ(props.EventCounters()->at("app_foreground"), 11);

    props.TrackEvent("purchase_success");
    props.SetUserProperty("vip", JsonValue(false));
    // Twelve frames are 240 ms, enough to get past the 200 ms wait.
    _env.RunFrames(12, FRAME);
    EXPECT_EQ(_env.Prefs().GetString(STORED_COUNTERS), R"({"purchase_success":3,"app_foreground":11})");
    EXPECT_EQ(_env.Prefs().GetString(STORED_PROPERTIES),
              R"({"af_status":"Organic","vip":false,"level":7,"rate":0.5,"tags":[1]})");
}

TEST_F(UserPropsTest, CorruptStoredTextsStartEmptyWithAnErrorAndAreReplacedAtTheNextSave) {
    struct Case {
        const char* key;
        const char* text;
    };
    // Broken JSON, valid JSON that is not an object, and counters that are a string, a fraction or
    // too large: 99999999999 fits in 64 bits but not in the counter's 32.
    const std::vector<Case> cases = {
        {STORED_PROPERTIES, "{\"level\":"},        {STORED_PROPERTIES, "[1,2]"},
        {STORED_PROPERTIES, "\"text\""},           {STORED_COUNTERS, "garbage"},
        {STORED_COUNTERS, R"({"a":"three"})"},     {STORED_COUNTERS, R"({"a":1.5})"},
        {STORED_COUNTERS, R"({"a":99999999999})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.text);
        // Without a fresh log and store, errors and entries of the case before would spoil the
        // counts below.
        _log.Clear();
        _env.Prefs().DeleteAll();
        _env.Prefs().SetString(c.key, c.text);

        UserProps props;
        props.Initialize();
        EXPECT_TRUE(props.UserProperties()->empty());
        EXPECT_TRUE(props.EventCounters()->empty());
        // Exactly one error, because the other map has no stored text and that loads as empty
        // without a log entry.
        EXPECT_EQ(_log.Count(engine::LogLevel::Error), 1u);
        EXPECT_TRUE(_log.Contains(engine::LogLevel::Error, "starting empty"));
        EXPECT_EQ(_env.Prefs().GetString(c.key), c.text) << "nothing is written before a change";

        props.TrackEvent("e");
        props.SetUserProperty("p", JsonValue(1));
        _env.RunFrames(12, FRAME);
        EXPECT_EQ(_env.Prefs().GetString(STORED_COUNTERS), R"({"e":1})");
        EXPECT_EQ(_env.Prefs().GetString(STORED_PROPERTIES), R"({"p":1})");
    }
}

TEST_F(UserPropsTest, ChangesBeforeInitializeAreRefused) {
    UserProps props;
    EXPECT_EQ(props.UserProperties(), nullptr);
    EXPECT_THROW(props.TrackEvent("e"), std::logic_error);
    EXPECT_THROW(props.SetUserProperty("p", JsonValue(1)), std::logic_error);
}

}  // namespace
}  // namespace game::OrbexSdk::Core::UserProperties
