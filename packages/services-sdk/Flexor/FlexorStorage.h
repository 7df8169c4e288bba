#pragma once

#include <cstdint>
#include <optional>

#include "engine/json/JsonValue.h"

namespace game::OrbexSdk::Flexor {

// The remote configuration's lasting state in the SDK's preference storage of the current OrbexRuntime:
// "FLEXOR/FC" (the last document fetched, indented JSON), "FLEXOR/FT" (its fetch time, decimal Unix
// milliseconds), "FLEXOR/INFL" (set at the first initialisation of the installation), "FLEXOR/SV" (saved
// variants: experiment id -> variant id) and "FLEXOR/SE" (skipped experiments: id -> true or false).
// The two maps are written 500 ms after their last change, as a whole. A stored map that does not
// decode reads as empty (with an error in the log) and is replaced at its next save.
class FlexorStorage {
public:
    static constexpr int DEBOUNCE_MS = 500;
    static constexpr const char* FETCH_CACHE_KEY = "FLEXOR/FC";
    static constexpr const char* FETCH_TIME_KEY = "FLEXOR/FT";
    static constexpr const char* INITIALIZED_FLAG_KEY = "FLEXOR/INFL";
    static constexpr const char* SAVED_VARIANTS_KEY = "FLEXOR/SV";
    static constexpr const char* SKIPPED_EXPERIMENTS_KEY = "FLEXOR/SE";

    // Decides IsFirstLaunch once per runtime (storing the flag at once) and loads both maps.
    static void Initialize();
    static bool IsInitialized();
    static bool IsFirstLaunch();

    // The stored document; none when nothing is stored. Throws engine::JsonError when it does not parse.
    static std::optional<engine::JsonValue> GetFetchCache();
    static void SaveFetchCache(const engine::JsonValue& fetchedConfig);
    // Unix milliseconds; 0 when absent or unreadable.
    static std::int64_t GetFetchTime();
    static void SaveFetchTime(std::int64_t fetchTime);

    // 0 when none.
    static std::int32_t GetSavedVariantId(std::int32_t experimentId);
    static void SaveVariant(std::int32_t experimentId, std::int32_t variantId);
    static bool IsExperimentSkipped(std::int32_t experimentId);
    static void SetSkippedExperiment(std::int32_t experimentId, bool isSkipped);
};

}  // namespace game::OrbexSdk::Flexor
