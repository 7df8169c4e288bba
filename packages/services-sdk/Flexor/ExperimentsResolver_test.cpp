/*
 * Tests the choice of a variant by given rolls and by many random ones, then whole resolutions
 * with FlexorStorage in a test runtime. Each resolution builds its JSON records, a fresh parameter
 * list and a fresh resolver, while the storage carries over between calls within a test. That is
 * how the tests tell apart what one call decides and what is remembered. Entered experiments are
 * read from the returned map, skips and saved variants from FlexorStorage.
 */
#include "packages/services-sdk/Flexor/ExperimentsResolver.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Random.h"
#include "engine/json/JsonError.h"
#include "packages/services-sdk/Flexor/FlexorStorage.h"
#include "packages/services-sdk/SdkTestEnvironment_test.h"

namespace game::OrbexSdk::Flexor {
namespace {

using engine::JsonValue;

// Variants get the ids 1, 2, 3 in the order of the percentages, so an expected id is also a
// position. A 0 is written as null, the form in which a document leaves out a share.
Experiment Shares(std::vector<float> percentages) {
    JsonValue variants = JsonValue::MakeArray();
    int id = 1;
    for (float percentage : percentages) {
        JsonValue variant = JsonValue::MakeObject();
        variant["id"] = id++;
        variant["name"] = "v";
        variant["percentage"] = percentage == 0 ? JsonValue() : JsonValue(percentage);
        variant["parameters"] = JsonValue::MakeArray();
        variants.PushBack(std::move(variant));
    }
    JsonValue experiment =
        JsonValue::Parse(R"({"id": 1, "name": "e", "description": null, "status": "running",
        "new_users_only": false, "percentage": 100, "segments": [], "performed_events": []})");
    experiment["variants"] = std::move(variants);
    return Experiment(experiment);
}

TEST(ChooseVariantTest, RollsWalkTheSharesInThirtyTwoBitFloats) {
    struct Case {
        const char* name;
        std::vector<float> percentages;  // 0: no share of its own
        float roll;
        int chosen;  // variant id
    };
    // Three free variants have their bounds near 33.333 and 66.667, so 33.34 already falls to the
    // second and 66.67 to the third. A roll of 100 gives the third in either case, by the bound or
    // by the fallback to the last variant. With only 30 and 50 the total is 80, and 90 and 100
    // both fall back to variant 2.
    const std::vector<Case> cases = {
        {"three free, start", {0, 0, 0}, 0, 1},
        {"three free, first third", {0, 0, 0}, 33.333f, 1},
        {"three free, second third", {0, 0, 0}, 33.34f, 2},
        {"three free, last third", {0, 0, 0}, 66.67f, 3},
        {"three free, top", {0, 0, 0}, 100, 3},
        {"free takes the rest", {30, 50, 0}, 80, 2},
        {"free takes the rest, above", {30, 50, 0}, 80.01f, 3},
        {"fixed only, within", {30, 50}, 29.9f, 1},
        {"fixed only, above the total", {30, 50}, 90, 2},
        {"fixed only, top", {30, 50}, 100, 2},
        // 0.1f + 0.2f is 0.3f in floats but falls below 0.3f when summed in doubles.
        {"float sums", {0.1f, 0.2f, 99.7f}, 0.3f, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ExperimentsResolver::ChooseVariant(Shares(c.percentages), c.roll).Id, c.chosen);
    }
}

TEST(ChooseVariantTest, ThreeVariantsWithoutSharesAreChosenAboutEquallyOften) {
    // The fixed seed makes the 3000 rolls the same on every run.
    engine::Random::InitState(7);
    const Experiment experiment = Shares({0, 0, 0});
    std::array<int, 3> counts{};
    for (int i = 0; i < 3000; ++i) {
        ++counts[static_cast<std::size_t>(ExperimentsResolver::ChooseVariant(experiment).Id - 1)];
    }
    for (int count : counts) {
        // The expected count is 1000 with a standard deviation of about 26, so a margin of 100 is
        // wide for chance yet still catches uneven shares.
        EXPECT_NEAR(count, 1000, 100);
    }
}

// Resolutions against FlexorStorage in a runtime of its own.
class ExperimentsResolverTest : public ::testing::Test {
protected:
    // The runtime is started before FlexorStorage is initialized, and the seed comes last so that
    // the draws of each test start from the same state.
    ExperimentsResolverTest() {
        _env.StartOrbex();
        FlexorStorage::Initialize();
        engine::Random::InitState(11);
    }

    // The key "k" has to stay first, because Resolve reads its selected value by position. The
    // second key gives the tests one that does not collide with it.
    static std::vector<Parameter> Parameters() {
        std::vector<Parameter> parameters;
        parameters.emplace_back(1, "k", JsonValue("default k"));
        parameters.emplace_back(2, "other", JsonValue(0));
        return parameters;
    }

    // One experiment record: id, status, new users only, percentage, one variant per entry of `variants`
    // (variant id, key, value; a null value selects the default).
    static JsonValue Experiment(int id, const char* status, bool newUsersOnly, float percentage,
                                std::vector<std::tuple<int, const char*, JsonValue>> variants,
                                JsonValue segments = JsonValue::MakeArray()) {
        // Inside the fixture this function hides the class of the same name, so the tests below
        // write Experiment(...) for a JSON record.
        JsonValue experiment = JsonValue::MakeObject();
        experiment["id"] = id;
        experiment["name"] = "e" + std::to_string(id);
        experiment["description"] = nullptr;
        experiment["status"] = status;
        experiment["new_users_only"] = newUsersOnly;
        experiment["percentage"] = percentage;
        JsonValue list = JsonValue::MakeArray();
        for (const auto& [variantId, key, value] : variants) {
            JsonValue parameter = JsonValue::MakeObject();
            parameter["key"] = key;
            parameter["value"] = value;
            // Value and flag are tied together: a null turns the default on, and the value is then
            // not used.
            parameter["use_default_value"] = value.IsNull();
            JsonValue variant = JsonValue::MakeObject();
            variant["id"] = variantId;
            variant["name"] = "v";
            // No variant has a fixed share, so two split the rolls at 50 and a single one takes
            // them all.
            variant["percentage"] = nullptr;
            variant["parameters"] = JsonValue::MakeArray();
            variant["parameters"].PushBack(std::move(parameter));
            list.PushBack(std::move(variant));
        }
        experiment["variants"] = std::move(list);
        experiment["segments"] = std::move(segments);
        experiment["performed_events"] = JsonValue::MakeArray();
        return experiment;
    }

    // What a resolution shows to the outside: the text selected for "k" and the experiments newly
    // entered.
    struct Outcome {
        std::string k;
        ExperimentsResolver::NewVariants entered;
    };
    Outcome Resolve(std::vector<JsonValue> experiments) {
        JsonValue list = JsonValue::MakeArray();
        for (JsonValue& experiment : experiments) {
            list.PushBack(std::move(experiment));
        }
        // New for each call, so a value selected by an earlier resolution cannot pass for a result
        // of this one.
        std::vector<Parameter> parameters = Parameters();
        const ExperimentsResolver resolver(list);
        ExperimentsResolver::NewVariants entered = resolver.ResolveExperiments(parameters, _context);
        return {parameters[0].SelectedVariant.StringValue(), std::move(entered)};
    }

    // Left empty: experiments without segments fit it, and any segment that needs a property value
    // does not.
    FitContext _context;
    testing::SdkTestEnvironment _env;
};

TEST_F(ExperimentsResolverTest, AFittingUserEntersAndTheVariantChangesItsKeys) {
    const Outcome outcome =
        Resolve({Experiment(1, "running", false, 100, {{11, "k", "eleven"}, {12, "k", nullptr}})});
    ASSERT_EQ(outcome.entered.size(), 1u);
    // The seed decides which of the two variants is drawn, so the expected text follows the
    // reported id instead of a fixed one.
    const int variant = outcome.entered.at(1);
    EXPECT_EQ(outcome.k, variant == 11 ? "eleven" : "default k") << "use_default_value selects the default";
    EXPECT_EQ(FlexorStorage::GetSavedVariantId(1), 0) << "saving waits for the report";
}

TEST_F(ExperimentsResolverTest, ADrawOutOfTheExperimentSkipsItForGood) {
    // A percentage of 0 makes the entry roll fail for certain, though the only variant is always
    // the one chosen.
    const Outcome first = Resolve({Experiment(1, "running", false, 0, {{11, "k", "eleven"}})});
    EXPECT_TRUE(first.entered.empty());
    EXPECT_EQ(first.k, "default k");
    EXPECT_TRUE(FlexorStorage::IsExperimentSkipped(1));
    // The mark can be asked for at once; the stored text is compared after some frames have run.
    _env.RunFrames(30);
    EXPECT_EQ(_env.Stored("FLEXOR/SE"), R"({"1":true})");

    // The same id now admits everyone, but the skip is looked up before any draw is made.
    const Outcome again = Resolve({Experiment(1, "running", false, 100, {{11, "k", "eleven"}})});
    EXPECT_TRUE(again.entered.empty()) << "never entered, even at 100 percent now";
    EXPECT_EQ(again.k, "default k");
}

TEST_F(ExperimentsResolverTest, WhoMayBeDrawn) {
    // The context has no device_type, so this segment cannot fit.
    JsonValue tabletsOnly = JsonValue::Parse(
        R"([{"id": 1, "type": "string", "value": ["tablet"], "option": "device_type", "condition": "="}])");
    struct Case {
        const char* name;
        JsonValue experiment;
        bool entered;
    };
    // Each case has an experiment id of its own, since all of them share one storage. Every
    // percentage is 100, so a refusal comes from the status, the checks or the lack of variants
    // and not from the entry roll.
    std::vector<Case> cases;
    cases.push_back({"running", Experiment(1, "running", false, 100, {{11, "k", "x"}}), true});
    cases.push_back(
        {"new users only, first run", Experiment(2, "running", true, 100, {{21, "k", "x"}}), true});
    cases.push_back({"collecting", Experiment(3, "collecting", false, 100, {{31, "k", "x"}}), false});
    cases.push_back({"skipped", Experiment(4, "skipped", false, 100, {{41, "k", "x"}}), false});
    cases.push_back(
        {"not fitting", Experiment(5, "running", false, 100, {{51, "k", "x"}}, tabletsOnly), false});
    cases.push_back({"no variants", Experiment(6, "running", false, 100, {}), false});
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The next line moves the record out of the case, and its id is needed afterwards.
        const JsonValue record = c.experiment;
        const Outcome outcome = Resolve({std::move(c.experiment)});
        EXPECT_EQ(outcome.entered.size(), c.entered ? 1u : 0u);
        EXPECT_EQ(outcome.k, c.entered ? "x" : "default k");
        EXPECT_FALSE(FlexorStorage::IsExperimentSkipped(static_cast<std::int32_t>(record["id"].AsInt())))
            << "nothing is marked";
    }
}

TEST_F(ExperimentsResolverTest, NewUsersOnlyIsClosedAfterTheFirstRun) {
    // The fixture itself was the first launch; after the restart the storage has to be initialized
    // again before it is asked.
    _env.RestartProcess();
    FlexorStorage::Initialize();
    EXPECT_FALSE(FlexorStorage::IsFirstLaunch());
    const Outcome outcome = Resolve({Experiment(2, "running", true, 100, {{21, "k", "x"}})});
    EXPECT_TRUE(outcome.entered.empty());
    // The user was turned away before the roll, so no permanent mark is left.
    EXPECT_FALSE(FlexorStorage::IsExperimentSkipped(2));
}

TEST_F(ExperimentsResolverTest, ADrawOnAKeyUnderTestIsLeftForALaterRun) {
    // The first experiment claims "k", so variant 21 is blocked. The third changes "other" and
    // enters, which shows that a blocked experiment does not stop the walk.
    const Outcome outcome = Resolve({Experiment(1, "running", false, 100, {{11, "k", "first"}}),
                                     Experiment(2, "running", false, 100, {{21, "k", "second"}}),
                                     Experiment(3, "running", false, 100, {{31, "other", 3}})});
    EXPECT_EQ(outcome.entered.size(), 2u);
    EXPECT_EQ(outcome.entered.count(2), 0u);
    EXPECT_EQ(outcome.entered.begin()->first, 1) << "in the order they were entered";
    EXPECT_EQ(outcome.k, "first");
    EXPECT_FALSE(FlexorStorage::IsExperimentSkipped(2));
}

TEST_F(ExperimentsResolverTest, SavedAssignmentsApplyWithoutADrawOrAReport) {
    FlexorStorage::SaveVariant(1, 11);
    FlexorStorage::SaveVariant(2, 21);
    // No document below has a variant 39; experiment 3 offers only 31.
    FlexorStorage::SaveVariant(3, 39);
    FlexorStorage::SaveVariant(4, 41);
    FlexorStorage::SaveVariant(5, 51);
    // Both percentages are 0 and the second experiment is only collecting, so neither variant
    // could come from a new draw.
    const Outcome saved = Resolve({Experiment(1, "running", false, 0, {{11, "k", "first"}}),
                                   Experiment(2, "collecting", false, 0, {{21, "k", "second"}})});
    EXPECT_TRUE(saved.entered.empty());
    EXPECT_EQ(saved.k, "second") << "a saved variant applies over a key under test; the later one wins";

    EXPECT_EQ(Resolve({Experiment(3, "running", false, 100, {{31, "k", "x"}})}).k, "default k")
        << "the saved variant is gone from the document";
    EXPECT_EQ(Resolve({Experiment(4, "skipped", false, 100, {{41, "k", "x"}})}).k, "default k");
    EXPECT_EQ(FlexorStorage::GetSavedVariantId(4), 41) << "the assignment stays while skipped";
    EXPECT_EQ(Resolve({Experiment(5, "running", false, 100, {{51, "missing_key", "x"}})}).k, "default k")
        << "keys the parameters lack are ignored";
    _env.RunFrames(30);
    // All five assignments are still stored, including those whose experiment is skipped, whose
    // variant is gone or whose key is missing.
    EXPECT_EQ(_env.Stored("FLEXOR/SV"), R"({"1":11,"2":21,"3":39,"4":41,"5":51})");
}

TEST_F(ExperimentsResolverTest, MalformedExperimentsAreRefused) {
    // The complete record is accepted first, so each refusal below is owed to the one change made
    // to it.
    const JsonValue good = Experiment(1, "running", false, 100, {{11, "k", "x"}});
    EXPECT_NO_THROW(ExperimentsResolver{JsonValue(JsonValue::Array{good})});
    for (const char* member : {"id", "name", "description", "status", "new_users_only", "percentage",
                               "variants", "segments", "performed_events"}) {
        SCOPED_TRACE(member);
        JsonValue bad = JsonValue::MakeObject();
        for (const auto& [name, value] : good.AsObject()) {
            if (name != member) {
                bad.Append(name, value);
            }
        }
        EXPECT_THROW(ExperimentsResolver{JsonValue(JsonValue::Array{bad})}, engine::JsonError);
    }
    // Status names are matched with their case, so "Running" is as unknown as "paused".
    for (const char* status : {"paused", "Running", ""}) {
        JsonValue bad = good;
        bad["status"] = status;
        EXPECT_THROW(ExperimentsResolver{JsonValue(JsonValue::Array{bad})}, engine::JsonError) << status;
    }
}

}  // namespace
}  // namespace game::OrbexSdk::Flexor
