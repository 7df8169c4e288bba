/*
 * Fetches the remote configuration, keeps the last usable document in storage and turns it into
 * parameter values. Activation reads the document back from storage, not from the fetch, so it
 * needs a successful fetch in this or an earlier run. The client lives in a state object held by
 * the current OrbexRuntime, and code that resumes after a request asks that state whether the SDK
 * is still alive before it writes anything.
 */
#include "packages/services-sdk/Flexor/Flexor.h"

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_set>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/json/JsonError.h"
#include "packages/services-sdk/Core/Orbex.h"
#include "packages/services-sdk/Core/OrbexRuntime.h"
#include "packages/services-sdk/Core/Utils/LogMask.h"
#include "packages/services-sdk/Flexor/ConditionsResolver.h"
#include "packages/services-sdk/Flexor/FlexorApi.h"
#include "packages/services-sdk/Flexor/FlexorStorage.h"
#include "packages/services-sdk/Flexor/JsonRecord.h"

namespace game::OrbexSdk::Flexor {

namespace {

struct FlexorState : Core::OrbexRuntime::PartState {
    std::shared_ptr<FlexorApi> Api;
};

std::shared_ptr<FlexorState> State() {
    return Core::OrbexRuntime::Current().Part<FlexorState>();
}

engine::JsonValue StoredDocument() {
    std::optional<engine::JsonValue> document = FlexorStorage::GetFetchCache();
    if (!document) {
        throw std::runtime_error("Config cache is empty");
    }
    return std::move(*document);
}

// Times are in milliseconds, cacheDuration in seconds, and the division drops the remainder. With
// a duration of 60, an age of 60,999 ms gives 60 and is fresh, while 61,000 ms gives 61 and is
// not.
bool IsFresh(std::int64_t fetchTime, std::int64_t now, int cacheDuration) {
    if (fetchTime >= now) {
        return true;
    }
    // Leaving here also keeps the subtraction below from overflowing on a hugely negative time.
    if (fetchTime < 0) {
        return false;
    }
    const std::int64_t elapsedSeconds = (now - fetchTime) / 1000;
    return elapsedSeconds <= cacheDuration;
}

}  // namespace

void Flexor::Initialize() {
    if (!Core::Orbex::IsInitialized()) {
        engine::Log::Error("Flexor require OrbexSdk initialization");
        return;
    }
    FlexorStorage::Initialize();
    State()->Api = std::make_shared<FlexorApi>(Core::Orbex::Token().value_or(""));
}

engine::Task<engine::JsonValue> Flexor::FetchConfig(int cacheDuration) {
    // Taken before the await, so that the code after it asks the state this call began with, not
    // that of a later runtime.
    const std::shared_ptr<FlexorState> state = State();
    if (IsFresh(FlexorStorage::GetFetchTime(), engine::Clock::UtcNowUnixMilliseconds(), cacheDuration)) {
        co_return StoredDocument();
    }
    try {
        if (!state->Api) {
            throw std::logic_error("Flexor has no client: it was not initialized");
        }
        // An own reference, because Initialize may put another client in the state while this
        // request runs.
        const std::shared_ptr<FlexorApi> api = state->Api;
        engine::JsonValue document = co_await api->FetchConfig();
        // The throw lands in the catch below: nothing is stored after a shutdown, and the caller
        // is answered from the stored document.
        if (!state->Alive()) {
            throw std::logic_error("Flexor: the services SDK was shut down");
        }
        // An unusable answer must not replace the last good document nor count as a fetch.
        try {
            Validate(document);
        } catch (const std::exception& e) {
            throw std::runtime_error(
                std::string("the fetched configuration is unusable, keeping the cache: ") + e.what());
        }
        // Document first, time second: if storing the document throws, the old fetch time stays
        // and the fetch is not counted.
        FlexorStorage::SaveFetchCache(document);
        FlexorStorage::SaveFetchTime(engine::Clock::UtcNowUnixMilliseconds());
        co_return document;
    } catch (const std::exception& e) {
        engine::Log::Error("Flexor: {0}", Core::Utils::LogMask::Excerpt(e.what()));
    }
    co_return StoredDocument();
}

namespace {

// The parts of a document that Resolve works on, read and checked; nothing is drawn or stored.
struct ReadDocument {
    std::vector<Parameter> Parameters;
    std::optional<ConditionsResolver> Conditions;
    std::optional<ExperimentsResolver> Experiments;
};

// Validate and Resolve both go through here, so a document is accepted for storage by the same
// checks that activation applies.
ReadDocument Read(const engine::JsonValue& document) {
    const JsonRecord root(document, "configuration document");
    const JsonRecord remoteConfig(root.Member("remote_config"), "remote_config");
    remoteConfig.Array("conditions");
    root.Array("experiments");

    ReadDocument read;
    std::unordered_set<std::string> keys;
    for (const engine::JsonValue& data : remoteConfig.Array("parameters")) {
        Parameter& parameter = read.Parameters.emplace_back(data);
        if (!keys.insert(parameter.Key).second) {
            throw engine::JsonError("configuration document: the parameter key " + parameter.Key +
                                    " stands twice");
        }
    }
    read.Conditions.emplace(remoteConfig.Member("conditions"));
    read.Experiments.emplace(root.Member("experiments"));
    return read;
}

}  // namespace

void Flexor::Validate(const engine::JsonValue& document) {
    Read(document);
}

Flexor::Resolution Flexor::Resolve(const engine::JsonValue& document, const FitContext& context) {
    ReadDocument read = Read(document);
    Resolution resolution;
    resolution.Parameters = std::move(read.Parameters);
    // Both resolvers work on the same vector, so swapping these calls would change which one has
    // the last word on a parameter.
    read.Conditions->ResolveConditions(resolution.Parameters, context);
    resolution.NewVariants = read.Experiments->ResolveExperiments(resolution.Parameters, context);
    return resolution;
}

engine::Task<FlexorConfig> Flexor::Activate() {
    const engine::JsonValue document = StoredDocument();
    if (!FlexorStorage::IsInitialized()) {
        throw std::logic_error("Flexor require OrbexSdk initialization");
    }
    const std::shared_ptr<FlexorState> state = State();
    // Stands outside the try: a document that can't be resolved fails the task, whereas a failed
    // report below still yields the configuration.
    Resolution resolution = Resolve(document, FitContext::FromSdk());
    if (!resolution.NewVariants.empty()) {
        try {
            if (!state->Api) {
                throw std::logic_error("Flexor has no client: it was not initialized");
            }
            const std::shared_ptr<FlexorApi> api = state->Api;
            co_await api->PushSelectedVariants(resolution.NewVariants);
            // After a shutdown during the report the variants stay unsaved, but the resolved
            // parameters are still returned.
            if (state->Alive()) {
                for (const auto& [experimentId, variantId] : resolution.NewVariants) {
                    FlexorStorage::SaveVariant(experimentId, variantId);
                }
            }
        } catch (const std::exception& e) {
            engine::Log::Error("Flexor: {0}", Core::Utils::LogMask::Excerpt(e.what()));
        }
    }
    co_return FlexorConfig(std::move(resolution.Parameters));
}

}  // namespace game::OrbexSdk::Flexor
