#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/json/JsonValue.h"

namespace game::OrbexSdk::Tallix {

// The SDK's event tracker. Events and user-property changes are queued in the SDK's preference storage
// (TallixStorage) and uploaded by a background loop: one pass at once, then a pause of 4 s after a clean
// pass and 4 s more for each failed pass in a row, up to 24 s. An entry leaves its queue once an upload
// that carried it succeeded.
//
// Events go in batches of at most MAX_EVENTS_PER_REQUEST, oldest first; a failed batch ends the pass
// and keeps the rest queued in order. Any 2xx answer means the collector took the batch. The collector
// refusing a batch's content (400, 413 or 422) drops that batch with an error line instead of blocking
// the queue behind it; it still counts as a failed upload. Every other status (403, 404, a redirect, 5xx)
// keeps the queue and backs off like a lost connection; the first answer of each status is logged once.
//
// Initialize refuses to start before the SDK facade is initialised ("Tallix require OrbexSdk
// initialization" in the log); TrackEvent and SetUserProperty then do nothing.
class Tallix {
public:
    static constexpr std::size_t MAX_EVENTS_PER_REQUEST = 200;
    static constexpr int PAUSE_STEP_MS = 4000;
    static constexpr int MAX_PAUSE_STEPS = 5;

    static void Initialize();
    // eventParams: a JSON object, or null for none.
    static void TrackEvent(const std::string& eventName, engine::JsonValue eventParams = {});
    // The names of the device members sent with every property upload ("__app_version__", ...) are
    // refused with a warning.
    static void SetUserProperty(const std::string& propName, engine::JsonValue propValue);

    static bool IsReservedPropertyName(const std::string& propName);

private:
    struct State;
    static std::int64_t GetTimestamp();
    static engine::Task<> RunDataCollecting(std::shared_ptr<State> state);
    static engine::Task<> CollectData(std::shared_ptr<State> state);
    static engine::Task<bool> UploadEvents(std::shared_ptr<State> state, std::vector<std::string> keys);
    static engine::Task<bool> UploadUserProps(std::shared_ptr<State> state, std::vector<std::string> keys);
};

}  // namespace game::OrbexSdk::Tallix
