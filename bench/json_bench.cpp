/*
 * Measures encoding and decoding of type-named JSON on a large save. The types cover nested
 * structs, a polymorphic list, ordered maps, dates and enum keys, and each lists its fields for a
 * visitor. One builder fills them with the same values on every run, so encoding works on that
 * object and decoding on its text.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/json/EnumNames.h"
#include "engine/json/FieldVisitor.h"
#include "engine/json/TypeNamedJson.h"

namespace json_bench {

enum class PropertyType { Mood, Satiety, Energy, Washing, Toilet };
ENGINE_ENUM_NAMES(PropertyType, Mood, Satiety, Energy, Washing, Toilet);

struct Pivot {
    ENGINE_TYPE_NAME(Pivot)
    int type = 0;
    engine::Vector3 position;
    ENGINE_FIELDS(Pivot);
};

// The visitor sees only the fields named here, so a new member must be added to this list as well.
void Pivot::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(type));
    v(ENGINE_FIELD(position));
}

class IModifier {
public:
    ENGINE_TYPE_NAME(IModifier)
    virtual ~IModifier() = default;
    virtual void Fields(engine::FieldVisitor& v) = 0;
};

class DrainModifier : public IModifier {
public:
    ENGINE_TYPE_NAME(DrainModifier)
    PropertyType Property = PropertyType::Mood;
    float Impact = 0;
    engine::DateTime Expires;
    ENGINE_FIELDS(DrainModifier);
};

void DrainModifier::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(Property));
    v(ENGINE_FIELD(Impact));
    v(ENGINE_FIELD(Expires));
}
// Modifiers are held through pointers to the interface, so the concrete type has to be registered
// under it.
ENGINE_REGISTER_DERIVED(DrainModifier, IModifier);

struct Saves {
    ENGINE_TYPE_NAME(Saves)
    std::vector<std::shared_ptr<IModifier>> Modifiers;
    std::vector<Pivot> Pivots;
    tsl::ordered_map<std::string, engine::DateTime> Applied;
    tsl::ordered_map<PropertyType, int> Levels;
    std::vector<std::string> Codes;
    ENGINE_FIELDS(Saves);
};

void Saves::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(Modifiers));
    v(ENGINE_FIELD(Pivots));
    v(ENGINE_FIELD(Applied));
    v(ENGINE_FIELD(Levels));
    v(ENGINE_FIELD(Codes));
}

// About 1 MB of type-named text.
Saves MakeSaves() {
    Saves saves;
    // A fixed UTC date, not the current time, keeps the text the same from run to run.
    engine::DateTime when(2024, 3, 1, 12, 30, 5, 250, engine::DateTimeKind::Utc);
    for (int i = 0; i < 4400; ++i) {
        auto modifier = std::make_shared<DrainModifier>();
        // The divisor equals the number of enumerators, so the cast stays within the enum.
        modifier->Property = static_cast<PropertyType>(i % 5);
        // Runs from -1 at remainder 0 to 1 at remainder 16 in steps of an eighth, which a float
        // holds exactly.
        modifier->Impact = 0.125f * static_cast<float>(i % 17) - 1.0f;
        modifier->Expires = when.AddSeconds(i);
        saves.Modifiers.push_back(modifier);
        saves.Pivots.push_back(
            {i % 7, {0.5f * static_cast<float>(i), -2.25f, 1e-3f * static_cast<float>(i)}});
        // The index makes each key unique, so no insertion is ignored as a duplicate, though the
        // dates repeat every 30 entries.
        saves.Applied.insert({"offer/" + std::to_string(i), when.AddDays(i % 30)});
        // The largest product is 4399 * 7919 = 34835681, well within an int.
        saves.Codes.push_back("code-" + std::to_string(i * 7919));
    }
    saves.Levels = {{PropertyType::Mood, 3}, {PropertyType::Energy, 9}};
    return saves;
}

void BM_TypeNamedEncode1MB(benchmark::State& state) {
    Saves saves = MakeSaves();
    // One untimed encoding gives the size; the object does not change, so the size holds for each
    // iteration.
    std::size_t bytes = engine::TypeNamedJson::Encode(saves).size();
    for (auto _ : state) {
        std::string text = engine::TypeNamedJson::Encode(saves);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["text_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_TypeNamedEncode1MB)->Unit(benchmark::kMillisecond);

void BM_TypeNamedDecode1MB(benchmark::State& state) {
    // Only the text is needed, so the object it came from is a temporary that is gone before
    // timing starts.
    std::string text = engine::TypeNamedJson::Encode(MakeSaves());
    for (auto _ : state) {
        engine::TypedValue value = engine::TypeNamedJson::Decode(text);
        benchmark::DoNotOptimize(value.Value().get());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_TypeNamedDecode1MB)->Unit(benchmark::kMillisecond);

}  // namespace json_bench
