/*
 * Measures reading typed values out of a FlexorConfig and converting text to numbers and flags.
 * MakeConfig builds a configuration of mixed value kinds, and BM_RemoteValueReads looks up each
 * key and reads the result both as a number and as text. BM_TextConversions leaves the lookup out
 * and converts four ready-made variants. Setup runs ahead of the timed loops, so building the data
 * is not counted.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/json/JsonValue.h"
#include "packages/services-sdk/Flexor/FlexorConfig.h"
#include "packages/services-sdk/Flexor/Parameters/ParameterVariant.h"

namespace sdk_bench {

using game::OrbexSdk::Flexor::FlexorConfig;
using game::OrbexSdk::Flexor::Parameter;
using game::OrbexSdk::Flexor::Parameters::ParameterVariant;

FlexorConfig MakeConfig(int count) {
    std::vector<Parameter> parameters;
    for (int i = 0; i < count; ++i) {
        engine::JsonValue value;
        // The kinds take turns, so 200 keys give 50 of each: key_4 holds the integer 4, key_5 the
        // fraction 5.5, key_6 the text "6" and key_7 the JSON object.
        switch (i % 4) {
            case 0:
                value = engine::JsonValue(i);
                break;
            case 1:
                value = engine::JsonValue(i + 0.5);
                break;
            case 2:
                value = engine::JsonValue(std::to_string(i));
                break;
            default:
                value = engine::JsonValue::Parse(R"({"weights":[1,2,3],"enabled":true})");
                break;
        }
        parameters.emplace_back(i, "key_" + std::to_string(i), std::move(value));
    }
    return FlexorConfig(std::move(parameters));
}

// Reading every remote value of a 200-key configuration as a number and as text, as services do when
// they start.
void BM_RemoteValueReads(benchmark::State& state) {
    const FlexorConfig config = MakeConfig(200);
    std::vector<std::string> keys;
    for (int i = 0; i < 200; ++i) {
        keys.push_back("key_" + std::to_string(i));
    }
    for (auto _ : state) {
        std::int64_t sum = 0;
        std::size_t length = 0;
        for (const std::string& key : keys) {
            const ParameterVariant value = config.GetValue(key);
            sum += value.LongValue();
            length += value.StringValue().size();
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(length);
    }
    // Counts keys rather than passes. The 200 has to agree with the size given to MakeConfig and
    // with the key loop, or the reported rate is wrong.
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_RemoteValueReads);

void BM_TextConversions(benchmark::State& state) {
    const std::vector<ParameterVariant> values = {ParameterVariant("15"), ParameterVariant(" 2.5 "),
                                                  ParameterVariant("TRUE"), ParameterVariant("not a number")};
    for (auto _ : state) {
        double total = 0;
        for (const ParameterVariant& v : values) {
            total += v.DoubleValue() + static_cast<double>(v.LongValue()) + (v.BoolValue() ? 1 : 0);
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_TextConversions);

}  // namespace sdk_bench
