/*
 * Measures turning a remote configuration document into a FlexorConfig, once from a parsed
 * document and once with the JSON parse included. Small builders produce a synthetic document and
 * a matching user context, chosen so that some conditions hold and others don't. Setup owns both,
 * along with the runtime, preferences and saved variants that must be in place first. Each
 * benchmark creates Setup outside the timed loop, then resolves and moves the resulting parameters
 * into a config on every iteration.
 */
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/json/JsonValue.h"
#include "engine/prefs/Preferences.h"
#include "game/Utils/Testing/TempDir.h"
#include "packages/services-sdk/Core/OrbexRuntime.h"
#include "packages/services-sdk/Flexor/FitContext.h"
#include "packages/services-sdk/Flexor/Flexor.h"
#include "packages/services-sdk/Flexor/FlexorConfig.h"
#include "packages/services-sdk/Flexor/FlexorStorage.h"

namespace {

using engine::JsonValue;
using game::OrbexSdk::Flexor::FitContext;
using game::OrbexSdk::Flexor::Flexor;
using game::OrbexSdk::Flexor::FlexorConfig;
using game::OrbexSdk::Flexor::FlexorStorage;

// Also the item count per iteration, so the reported rate is parameters per second rather than
// documents per second.
constexpr int PARAMETERS = 200;
constexpr int CONDITIONS = 20;
constexpr int EXPERIMENTS = 10;

// Wraps the single value in a one-element array, because a segment's "value" is written as a list.
JsonValue Segment(int id, const char* type, JsonValue value, const char* option, const char* condition) {
    JsonValue segment = JsonValue::MakeObject();
    segment.Append("id", id);
    segment.Append("type", type);
    JsonValue values = JsonValue::MakeArray();
    values.PushBack(std::move(value));
    segment.Append("value", std::move(values));
    segment.Append("option", option);
    segment.Append("condition", condition);
    return segment;
}

JsonValue PerformedEvent(int id, const char* name, int count, const char* condition) {
    JsonValue event = JsonValue::MakeObject();
    event.Append("id", id);
    event.Append("name", name);
    event.Append("count", count);
    event.Append("condition", condition);
    return event;
}

// Cycles through four kinds of value so that resolution meets mixed types: 4 gives the integer 4,
// 5 gives 5.5, 6 gives "text 6" and 7 gives an object.
JsonValue Value(int i) {
    switch (i % 4) {
        case 0:
            return JsonValue(i);
        case 1:
            return JsonValue(i + 0.5);
        case 2:
            return JsonValue("text " + std::to_string(i));
        default:
            return JsonValue::Parse(R"({"weights":[1,2,3],"enabled":true})");
    }
}

// 200 parameters with two conditional values each, 20 conditions of two segments and one performed
// event, 10 running experiments of three variants changing two keys each.
JsonValue Document() {
    JsonValue conditions = JsonValue::MakeArray();
    for (int c = 1; c <= CONDITIONS; ++c) {
        JsonValue segments = JsonValue::MakeArray();
        // Odd conditions ask for "ANDROID" and even ones for "ios", while the context's os is
        // lower-case "android", so letter case matters to the comparison.
        segments.PushBack(Segment(c * 10, "string", JsonValue(c % 2 ? "ANDROID" : "ios"), "os", "="));
        // Two of every three conditions compare a version from 0.0 to 0.3 with the context's
        // 0.1.0. The rest have c divisible by 3, so c % 6 is 0 or 3, and the context's session
        // number of 3 meets both.
        segments.PushBack(c % 3 ? Segment(c * 10 + 1, "version", JsonValue("0." + std::to_string(c % 4)),
                                          "app_version", ">=")
                                : Segment(c * 10 + 1, "numeric", JsonValue(c % 6), "session_number", ">="));
        JsonValue events = JsonValue::MakeArray();
        // Required counts run from 0 to 4 against a context counter of 3, so conditions 4, 9, 14
        // and 19 ask for more events than the user has.
        events.PushBack(PerformedEvent(c * 10 + 2, "session_started", c % 5, ">="));
        JsonValue condition = JsonValue::MakeObject();
        condition.Append("id", c);
        condition.Append("name", "condition " + std::to_string(c));
        // Twenty conditions share five priorities, four to each, so ties are common.
        condition.Append("priority", c % 5);
        condition.Append("segments", std::move(segments));
        condition.Append("performed_events", std::move(events));
        conditions.PushBack(std::move(condition));
    }
    JsonValue parameters = JsonValue::MakeArray();
    for (int i = 0; i < PARAMETERS; ++i) {
        JsonValue byCondition = JsonValue::MakeArray();
        // Picks two condition ids from 1 to 20; parameter 0 gets 1 and 4. They never coincide,
        // because the two expressions differ by 6i + 3, which is odd and so not a multiple of 20.
        for (int c : {i % CONDITIONS + 1, (i * 7 + 3) % CONDITIONS + 1}) {
            JsonValue entry = JsonValue::MakeObject();
            entry.Append("condition_id", c);
            // The conditional value may differ in type from the default: parameter 0 defaults to
            // the integer 0, but under condition 1 it becomes 1.5.
            entry.Append("value", Value(i + c));
            byCondition.PushBack(std::move(entry));
        }
        JsonValue parameter = JsonValue::MakeObject();
        parameter.Append("id", i);
        parameter.Append("key", "key_" + std::to_string(i));
        parameter.Append("value", Value(i));
        parameter.Append("description", nullptr);
        parameter.Append("conditions", std::move(byCondition));
        parameters.PushBack(std::move(parameter));
    }
    JsonValue experiments = JsonValue::MakeArray();
    for (int e = 0; e < EXPERIMENTS; ++e) {
        JsonValue variants = JsonValue::MakeArray();
        for (int v = 0; v < 3; ++v) {
            JsonValue changes = JsonValue::MakeArray();
            for (int k = 0; k < 2; ++k) {
                JsonValue change = JsonValue::MakeObject();
                // Experiment e changes key_(20e) and the one after it, from key_0 up to key_181.
                // No two experiments touch the same key, and each key exists among the 200
                // parameters; more than ten experiments would break the latter.
                change.Append("key", "key_" + std::to_string(e * 20 + k));
                change.Append("value", Value(v + k));
                // Only the third variant's second change asks for the default value, though it
                // still carries a value of its own.
                change.Append("use_default_value", v == 2 && k == 1);
                changes.PushBack(std::move(change));
            }
            JsonValue variant = JsonValue::MakeObject();
            // Ids are unique across experiments: experiment index 2 has variants 21, 22 and 23.
            // Setup relies on this formula when it saves the first variant of an experiment.
            variant.Append("id", e * 10 + v + 1);
            variant.Append("name", "variant");
            // The first two variants get 30 each; the third has no number, which covers a variant
            // without a set share.
            variant.Append("percentage", v == 2 ? JsonValue() : JsonValue(30));
            variant.Append("parameters", std::move(changes));
            variants.PushBack(std::move(variant));
        }
        JsonValue segments = JsonValue::MakeArray();
        // The context's locale "en" doesn't contain "an", so this segment holds for the sample
        // user.
        segments.PushBack(Segment(1000 + e, "string", JsonValue("an"), "device_locale", "not_contains"));
        JsonValue experiment = JsonValue::MakeObject();
        experiment.Append("id", 100 + e);
        experiment.Append("name", "experiment");
        experiment.Append("description", nullptr);
        experiment.Append("status", "running");
        experiment.Append("new_users_only", false);
        experiment.Append("percentage", 100);
        experiment.Append("variants", std::move(variants));
        experiment.Append("segments", std::move(segments));
        experiment.Append("performed_events", JsonValue::MakeArray());
        experiments.PushBack(std::move(experiment));
    }
    JsonValue remote = JsonValue::MakeObject();
    remote.Append("parameters", std::move(parameters));
    remote.Append("conditions", std::move(conditions));
    JsonValue document = JsonValue::MakeObject();
    document.Append("remote_config", std::move(remote));
    document.Append("experiments", std::move(experiments));
    return document;
}

// The sample user, whose values are picked to pair with the segments and events in Document.
// Changing the os, version, session number or locale here changes which conditions and experiments
// apply, and so the work measured.
FitContext Context() {
    FitContext context;
    for (const auto& [name, value] :
         std::initializer_list<std::pair<const char*, JsonValue>>{{"app_version", "0.1.0"},
                                                                  {"device_type", "phone"},
                                                                  {"device_vendor", "Simulated"},
                                                                  {"os", "android"},
                                                                  {"os_version", "13"},
                                                                  {"idfa", nullptr},
                                                                  {"idfv", "b1c2"},
                                                                  {"idfm", "d3e4"},
                                                                  {"afid", "af-1"},
                                                                  {"device_country", "US"},
                                                                  {"device_locale", "en"},
                                                                  {"geo_city", "Berlin"},
                                                                  {"geo_country", "DE"},
                                                                  {"session_number", 3},
                                                                  {"user_id", "u-1"}}) {
        context.Properties.insert_or_assign(name, value);
    }
    context.EventCounters.insert_or_assign("session_started", 3);
    context.EventCounters.insert_or_assign("purchase_success", 1);
    return context;
}

// Half of the experiments hold saved assignments; the other half are drawn in every activation (the
// draws are never saved here, so each iteration draws them again).
struct Setup {
    Setup() : prefs(dir.Path()), orbex(prefs) {
        // A fixed seed starts the variant draws from the same state in each benchmark.
        engine::Random::InitState(5);
        FlexorStorage::Initialize();
        for (int e = 0; e < EXPERIMENTS / 2; ++e) {
            // Saves the first variant for experiments 100 to 104, that is variants 1, 11, 21, 31
            // and 41. The ids must follow the formulas in Document to refer to real entries.
            FlexorStorage::SaveVariant(100 + e, e * 10 + 1);
        }
    }
    // Declaration order matters from here on. Members are built top to bottom, so the folder
    // exists before prefs opens it, prefs before orbex receives it, and document before text is
    // dumped from it. Destruction runs in reverse, so prefs is gone before its folder object.
    game::Utils::Testing::TempDir dir;
    engine::Runtime runtime;
    engine::Preferences prefs;
    game::OrbexSdk::Core::OrbexRuntime orbex;
    const JsonValue document = Document();
    const std::string text = document.Dump(2);
    const FitContext context = Context();
};

// Resolving a parsed 200-parameter document: parameters, conditions, experiments, the final
// configuration. Target: under 2 ms.
void BM_FlexorResolve200Parameters(benchmark::State& state) {
    Setup setup;
    for (auto _ : state) {
        // The resolution is made anew each time because its parameters are moved out on the next
        // line.
        Flexor::Resolution resolution = Flexor::Resolve(setup.document, setup.context);
        FlexorConfig config(std::move(resolution.Parameters));
        benchmark::DoNotOptimize(config);
    }
    state.SetItemsProcessed(state.iterations() * PARAMETERS);
}
BENCHMARK(BM_FlexorResolve200Parameters)->Unit(benchmark::kMicrosecond);

// The same from the stored text, as Activate reads it.
void BM_FlexorActivateFromStoredText(benchmark::State& state) {
    Setup setup;
    for (auto _ : state) {
        // Parsing is timed here, so the difference from the previous benchmark is roughly the cost
        // of reading the JSON text.
        const JsonValue document = JsonValue::Parse(setup.text);
        Flexor::Resolution resolution = Flexor::Resolve(document, setup.context);
        FlexorConfig config(std::move(resolution.Parameters));
        benchmark::DoNotOptimize(config);
    }
    state.SetItemsProcessed(state.iterations() * PARAMETERS);
}
BENCHMARK(BM_FlexorActivateFromStoredText)->Unit(benchmark::kMicrosecond);

}  // namespace
