/*
 * Queues events and user property changes in storage and uploads them from a background loop.
 * Initialize fills the state kept as a part of the current runtime; until then the tracking calls
 * return without queuing. Each pass of the loop takes the keys queued at that moment, uploads
 * events in batches and property changes in one request, and removes entries once they are sent or
 * refused for good. Passes that do not go cleanly lengthen the pause before the next one. The
 * routines hold the state by shared pointer and check that it is alive after an await before they
 * touch storage again.
 */
#include "packages/services-sdk/Tallix/Tallix.h"

#include <algorithm>
#include <array>
#include <exception>
#include <optional>
#include <set>

#include "engine/async/Wait.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "packages/services-sdk/Core/Orbex.h"
#include "packages/services-sdk/Core/OrbexRuntime.h"
#include "packages/services-sdk/Core/UserProperties/UserProps.h"
#include "packages/services-sdk/Core/Utils/LogMask.h"
#include "packages/services-sdk/Core/Utils/WebRequestError.h"
#include "packages/services-sdk/Tallix/TallixApi.h"
#include "packages/services-sdk/Tallix/TallixStorage.h"

namespace game::OrbexSdk::Tallix {

// Shared by the tracking calls and the upload routines. A null Storage means not started, which is
// what StartedState tests.
struct Tallix::State : Core::OrbexRuntime::PartState {
    // Passes in a row that were not clean; one clean pass sets it back to 0.
    std::int32_t CollectingErrorsCounter = 0;
    std::set<int> ReportedStatuses;  // failure statuses already written to the log
    bool CollectingRunning = false;
    std::unique_ptr<TallixApi> Api;
    std::unique_ptr<TallixStorage> Storage;
};

namespace {

// Matched exactly, so "__last_session__", which Initialize sets through SetUserProperty, is let
// through although it has the same form.
constexpr std::array<const char*, 8> RESERVED_NAMES = {
    "__app_version__",   "__device_type__", "__device_vendor__", "__device_country__",
    "__device_locale__", "__os_version__",  "__geo_city__",      "__geo_country__"};

// The outcome of one upload.
enum class Outcome { Sent, Failed, Rejected };

// A refusal of the batch's own content, which sending it again cannot mend. Every other answer (a revoked
// key, a wrong path, a redirect, a server fault) says nothing about the batch: it stays queued.
bool IsRejection(const Core::Utils::WebRequestError& e) {
    const int status = e.Status();
    return status == 400 || status == 413 || status == 422;
}

// Null covers both no current runtime and a state not yet initialized, so callers need a single
// test.
template <class Tracker>
std::shared_ptr<Tracker> StartedState() {
    Core::OrbexRuntime* runtime = Core::OrbexRuntime::TryCurrent();
    if (!runtime) {
        return nullptr;
    }
    auto state = runtime->Part<Tracker>();
    return state->Storage ? state : nullptr;
}

// Turns the end of an upload into an Outcome, so callers need no handler around the await. The set
// is held by reference across the await: the caller must keep its owner alive, as the upload
// routines do with their state pointer.
engine::Task<Outcome> Send(engine::Task<> upload, std::string what, std::set<int>& reportedStatuses) {
    try {
        co_await upload;
        co_return Outcome::Sent;
    } catch (const Core::Utils::WebRequestError& e) {
        if (IsRejection(e)) {
            engine::Log::Error("Tallix: the collector refused {0} for good ({1}); they are dropped", what,
                               e.what());
            co_return Outcome::Rejected;
        }
        // 0 is no HTTP status, so it is logged each time and stays out of the set. With 503 twice
        // in a row, only the first gives a warning, but both return Failed.
        if (e.Status() == 0) {
            engine::Log::Info("Tallix: {0}", e.what());
        } else if (reportedStatuses.insert(e.Status()).second) {
            // Said once per status: a misconfigured collector answers the same to every pass.
            engine::Log::Warning("Tallix: the collector answered {0}; the queue is kept and sent again later",
                                 e.what());
        }
    } catch (const std::exception& e) {
        engine::Log::Info("Tallix: {0}", Core::Utils::LogMask::WithoutInputExcerpt(e.what()));
    }
    co_return Outcome::Failed;
}

}  // namespace

bool Tallix::IsReservedPropertyName(const std::string& propName) {
    return std::find(RESERVED_NAMES.begin(), RESERVED_NAMES.end(), propName) != RESERVED_NAMES.end();
}

std::int64_t Tallix::GetTimestamp() {
    return engine::Clock::UtcNowUnixMilliseconds();
}

void Tallix::Initialize() {
    if (!Core::Orbex::IsInitialized()) {
        engine::Log::Error("Tallix require OrbexSdk initialization");
        return;
    }
    const std::shared_ptr<State> state = Core::OrbexRuntime::Current().Part<State>();
    // Filled before it is put into the state, so an exception while loading does not leave a
    // half-ready storage that StartedState would accept.
    auto storage = std::make_unique<TallixStorage>(state);
    storage->Initialize();
    state->Storage = std::move(storage);
    state->Api = std::make_unique<TallixApi>(Core::Orbex::Token().value_or(""));
    // Must follow the assignment of Storage, or the call would return without queuing. Coming
    // before the loop starts, it is part of the first pass.
    SetUserProperty("__last_session__", engine::JsonValue(GetTimestamp()));
    RunDataCollecting(state).Forget();
}

void Tallix::TrackEvent(const std::string& eventName, engine::JsonValue eventParams) {
    const std::shared_ptr<State> state = StartedState<State>();
    if (!state) {
        return;
    }
    // Read once, so that the storage key and the event's Timestamp agree.
    const std::int64_t t = GetTimestamp();
    state->Storage->PushEvent(std::to_string(t), Data::EventData{eventName, std::move(eventParams), t});
    Core::Orbex::UserProps().TrackEvent(eventName);
}

void Tallix::SetUserProperty(const std::string& propName, engine::JsonValue propValue) {
    const std::shared_ptr<State> state = StartedState<State>();
    if (!state) {
        return;
    }
    if (IsReservedPropertyName(propName)) {
        engine::Log::Warning("Tallix: the user property name {0} is kept for the device; not set", propName);
        return;
    }
    const std::int64_t t = GetTimestamp();
    // The queue gets a copy because the value is still needed below, where it is moved.
    state->Storage->PushUserProp(std::to_string(t), Data::UserPropData{propName, propValue});
    Core::Orbex::UserProps().SetUserProperty(propName, std::move(propValue));
}

// Awaits a whole pass before pausing, so two passes of one loop do not overlap and send the same
// keys twice.
engine::Task<> Tallix::RunDataCollecting(std::shared_ptr<State> state) {
    state->CollectingRunning = true;
    while (state->CollectingRunning && state->Alive()) {
        co_await CollectData(state);
        if (!state->Alive()) {
            break;
        }
        // The pause grows by one step per failed pass: counter 0 waits one PAUSE_STEP_MS, counter
        // 1 waits two, and the longest wait is MAX_PAUSE_STEPS + 1 steps. The division turns
        // milliseconds into the seconds that Delay takes.
        const int steps = std::clamp(state->CollectingErrorsCounter, 0, MAX_PAUSE_STEPS);
        co_await engine::Delay(static_cast<float>(steps * PAUSE_STEP_MS + PAUSE_STEP_MS) / 1000.0f);
    }
}

engine::Task<> Tallix::CollectData(std::shared_ptr<State> state) {
    // The keys are copied because tracking calls can add entries while the uploads wait; those are
    // left for the next pass.
    std::vector<std::string> eventKeys;
    for (const auto& entry : state->Storage->Events()) {
        eventKeys.push_back(entry.first);
    }
    std::vector<std::string> propKeys;
    for (const auto& entry : state->Storage->UserProps()) {
        propKeys.push_back(entry.first);
    }
    // Both uploads start now and run side by side.
    std::vector<engine::Task<bool>> uploads;
    if (!eventKeys.empty()) {
        uploads.push_back(UploadEvents(state, std::move(eventKeys)));
    }
    if (!propKeys.empty()) {
        uploads.push_back(UploadUserProps(state, std::move(propKeys)));
    }
    bool clean = true;
    for (const engine::Task<bool>& upload : uploads) {
        // Awaited before the results are combined, so a failure of the first upload does not skip
        // waiting for the second.
        const bool succeeded = co_await upload;
        clean = clean && succeeded;
    }
    if (!state->Alive()) {
        co_return;
    }
    // A pass with nothing queued counts as clean. A refused batch does not, even though it has
    // left the queue.
    state->CollectingErrorsCounter = clean ? 0 : state->CollectingErrorsCounter + 1;
}

// Sends the batches one after another, in key order: 2 * MAX_EVENTS_PER_REQUEST + 1 keys make
// three requests, the last with one event. Returns true only if every batch was sent.
engine::Task<bool> Tallix::UploadEvents(std::shared_ptr<State> state, std::vector<std::string> keys) {
    bool succeeded = true;
    for (std::size_t first = 0; first < keys.size(); first += MAX_EVENTS_PER_REQUEST) {
        const std::size_t last = std::min(keys.size(), first + MAX_EVENTS_PER_REQUEST);
        std::vector<std::string> batchKeys(keys.begin() + static_cast<std::ptrdiff_t>(first),
                                           keys.begin() + static_cast<std::ptrdiff_t>(last));
        std::vector<Data::EventData> batch;
        batch.reserve(batchKeys.size());
        for (const std::string& key : batchKeys) {
            batch.push_back(state->Storage->Events().at(key));
        }
        // Optional, so that the task can be created inside the try and awaited after it. If
        // creating it throws, this batch and the later ones stay queued.
        std::optional<engine::Task<>> upload;
        try {
            upload = state->Api->TryCollectEvents(batch);
        } catch (const std::exception& e) {
            engine::Log::Info("Tallix: {0}", e.what());
            co_return false;
        }
        const Outcome outcome = co_await Send(std::move(*upload), std::to_string(batch.size()) + " events",
                                              state->ReportedStatuses);
        if (!state->Alive()) {
            co_return false;
        }
        // Stops at the first failure, leaving this batch and those after it for a later pass.
        if (outcome == Outcome::Failed) {
            co_return false;
        }
        // Reached for Sent and Rejected alike. A refused batch is dropped so that it cannot block
        // the ones behind it, and the loop goes on, but the result becomes false.
        state->Storage->RemoveEvents(batchKeys);
        succeeded = succeeded && outcome == Outcome::Sent;
    }
    co_return succeeded;
}

// Unlike events, all changes go in one request, so they are removed together or stay queued
// together.
engine::Task<bool> Tallix::UploadUserProps(std::shared_ptr<State> state, std::vector<std::string> keys) {
    std::vector<Data::UserPropData> changes;
    changes.reserve(keys.size());
    for (const std::string& key : keys) {
        changes.push_back(state->Storage->UserProps().at(key));
    }
    std::optional<engine::Task<>> upload;
    try {
        upload = state->Api->TryCollectUserProps(changes);
    } catch (const std::exception& e) {
        engine::Log::Info("Tallix: {0}", e.what());
        co_return false;
    }
    const Outcome outcome =
        co_await Send(std::move(*upload), std::to_string(changes.size()) + " user property changes",
                      state->ReportedStatuses);
    if (!state->Alive() || outcome == Outcome::Failed) {
        co_return false;
    }
    state->Storage->RemoveUserProps(keys);
    // False after a refusal too, which lengthens the pause although the changes are gone.
    co_return outcome == Outcome::Sent;
}

}  // namespace game::OrbexSdk::Tallix
