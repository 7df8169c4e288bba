/*
 * Keeps the Flexor data that must outlast a run: the fetched document with its time, and the
 * per-experiment choices. The document and time go to Storage on each call. The experiment maps
 * are answered from memory and written back as whole JSON objects by debounced actions. Initialize
 * must run before the maps are used, since it replaces whatever they hold.
 */
#include "packages/services-sdk/Flexor/FlexorStorage.h"

#include <charconv>
#include <exception>
#include <memory>
#include <string>

#include <tsl/ordered_map.h>

#include "engine/core/Log.h"
#include "engine/json/JsonError.h"
#include "packages/services-sdk/Core/OrbexRuntime.h"
#include "packages/services-sdk/Core/Utils/DebounceDispatcher.h"
#include "packages/services-sdk/Core/Utils/Storage.h"

namespace game::OrbexSdk::Flexor {

namespace {

using Core::Utils::DebounceDispatcher;
using Core::Utils::Storage;

struct FlexorStorageState : Core::OrbexRuntime::PartState {
    bool Initialized = false;
    bool IsFirstLaunch = false;
    tsl::ordered_map<std::int32_t, std::int32_t> SavedVariants;
    tsl::ordered_map<std::int32_t, bool> SkippedExperiments;
    DebounceDispatcher SavedVariantsDispatcher{FlexorStorage::DEBOUNCE_MS};
    DebounceDispatcher SkippedExperimentsDispatcher{FlexorStorage::DEBOUNCE_MS};
};

std::shared_ptr<FlexorStorageState> State() {
    return Core::OrbexRuntime::Current().Part<FlexorStorageState>();
}

// The whole text must be a 32-bit decimal number: "12" gives 12, while "12a" and "3000000000"
// throw. "007" gives 7, so two names can yield one id.
std::int32_t ParseId(const std::string& text) {
    std::int32_t id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        throw engine::JsonError("\"" + text + "\" is not an experiment id");
    }
    return id;
}

// The read callback converts one JSON value and throws to refuse it. One bad name or value costs
// the whole map, including entries read before it; the error is logged, not passed on.
template <class Value, class Read>
tsl::ordered_map<std::int32_t, Value> ReadMap(const char* key, Read read) {
    tsl::ordered_map<std::int32_t, Value> map;
    const std::string text = Storage::GetString(key);
    if (text.empty()) {
        return map;
    }
    try {
        const engine::JsonValue stored = engine::JsonValue::Parse(text);
        for (const auto& [name, value] : stored.AsObject()) {
            map.insert_or_assign(ParseId(name), read(value));
        }
    } catch (const std::exception& e) {
        engine::Log::Error("Flexor can't read the stored {0}, starting it empty: {1}", key, e.what());
        map.clear();
    }
    return map;
}

// The action reads the map when it runs, not when it is dispatched, so it also writes changes made
// in between. It keeps key as a bare pointer, which must outlive the delay.
template <class Map>
void SaveMapLater(DebounceDispatcher& dispatcher, const std::shared_ptr<FlexorStorageState>& state,
                  Map FlexorStorageState::*member, const char* key) {
    // Weak, because the state owns the dispatcher that is given this action; a strong pointer
    // could make the state keep itself alive.
    dispatcher.Dispatch(DebounceDispatcher::MakeAction([weak = std::weak_ptr(state), member, key] {
        const auto alive = weak.lock();
        if (!alive || !alive->Alive()) {
            return;
        }
        engine::JsonValue json = engine::JsonValue::MakeObject();
        for (const auto& [id, value] : (*alive).*member) {
            json.Append(std::to_string(id), value);
        }
        Storage::SetString(key, json.Dump());
    }));
}

}  // namespace

void FlexorStorage::Initialize() {
    const auto state = State();
    if (!state->Initialized && !Storage::GetBool(INITIALIZED_FLAG_KEY)) {
        state->IsFirstLaunch = true;
        Storage::SetBoot(INITIALIZED_FLAG_KEY, true);
    }
    state->SavedVariants =
        ReadMap<std::int32_t>(SAVED_VARIANTS_KEY, [](const engine::JsonValue& value) -> std::int32_t {
            const std::int64_t id = value.AsInt();
            // Checked before the cast: 2147483648 would not fit, and throwing here makes ReadMap
            // start the map empty.
            if (id < INT32_MIN || id > INT32_MAX) {
                throw engine::JsonError("a variant id out of the 32-bit range");
            }
            return static_cast<std::int32_t>(id);
        });
    state->SkippedExperiments =
        ReadMap<bool>(SKIPPED_EXPERIMENTS_KEY, [](const engine::JsonValue& value) { return value.AsBool(); });
    state->Initialized = true;
}

bool FlexorStorage::IsInitialized() {
    // TryCurrent lets this be asked with no runtime: the answer is then false and State is not
    // called.
    const Core::OrbexRuntime* runtime = Core::OrbexRuntime::TryCurrent();
    return runtime && State()->Initialized;
}

bool FlexorStorage::IsFirstLaunch() {
    return State()->IsFirstLaunch;
}

std::optional<engine::JsonValue> FlexorStorage::GetFetchCache() {
    const std::string text = Storage::GetString(FETCH_CACHE_KEY);
    if (text.empty()) {
        return std::nullopt;
    }
    // Text that does not parse throws to the caller here, whereas an unreadable map just starts
    // empty.
    return engine::JsonValue::Parse(text);
}

void FlexorStorage::SaveFetchCache(const engine::JsonValue& fetchedConfig) {
    Storage::SetString(FETCH_CACHE_KEY, fetchedConfig.Dump(2));
}

// Missing or malformed text gives 0, the Unix epoch, which IsFresh measures like any other past
// time.
std::int64_t FlexorStorage::GetFetchTime() {
    const std::string text = Storage::GetString(FETCH_TIME_KEY);
    std::int64_t time = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), time);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return 0;
    }
    return time;
}

void FlexorStorage::SaveFetchTime(std::int64_t fetchTime) {
    Storage::SetString(FETCH_TIME_KEY, std::to_string(fetchTime));
}

// 0 stands for no saved variant, so a saved id of 0 would read the same.
std::int32_t FlexorStorage::GetSavedVariantId(std::int32_t experimentId) {
    const auto state = State();
    const auto it = state->SavedVariants.find(experimentId);
    return it == state->SavedVariants.end() ? 0 : it->second;
}

void FlexorStorage::SaveVariant(std::int32_t experimentId, std::int32_t variantId) {
    const auto state = State();
    state->SavedVariants.insert_or_assign(experimentId, variantId);
    SaveMapLater(state->SavedVariantsDispatcher, state, &FlexorStorageState::SavedVariants,
                 SAVED_VARIANTS_KEY);
}

bool FlexorStorage::IsExperimentSkipped(std::int32_t experimentId) {
    const auto state = State();
    const auto it = state->SkippedExperiments.find(experimentId);
    return it != state->SkippedExperiments.end() && it->second;
}

// A false is stored as an entry instead of erasing the id; IsExperimentSkipped answers the same
// either way.
void FlexorStorage::SetSkippedExperiment(std::int32_t experimentId, bool isSkipped) {
    const auto state = State();
    state->SkippedExperiments.insert_or_assign(experimentId, isSkipped);
    SaveMapLater(state->SkippedExperimentsDispatcher, state, &FlexorStorageState::SkippedExperiments,
                 SKIPPED_EXPERIMENTS_KEY);
}

}  // namespace game::OrbexSdk::Flexor
