/*
 * Counts the runs of the app and stamps the time it was last left, both in the preferences store.
 * Bootstrap subscribes to the quit and focus signals and raises the count, so it should run once
 * per launch. The first valid stamp read is kept for the life of the object; to get the previous
 * run's time, read it before this run first loses focus.
 */
#include "game/Core/Services/AppSession/AppSessionService.h"

#include <charconv>
#include <climits>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace game::Core::Services::AppSession {

void AppSessionService::Bootstrap() {
    Get<engine::SignalBus>()->Subscribe<Signals::AppQuitSignal>(this, &AppSessionService::HandleAppQuit);
    Get<engine::SignalBus>()->Subscribe(this, &AppSessionService::HandleAppStateChange);
    const int stored = Get<engine::Preferences>()->GetInt(kSessionNumber, 0);
    // Adding 1 to INT_MAX would overflow, so the count stops there: 41 becomes 42, INT_MAX stays.
    int number = stored + (stored < INT_MAX ? 1 : 0);
    if (stored < 0) {
        engine::Log::Warning("AppSession: \"" + std::string(kSessionNumber) + "\" holds " +
                             std::to_string(stored) + ", not a session count; counting starts again");
        number = 1;
    } else if (stored == INT_MAX) {
        engine::Log::Warning("AppSession: \"" + std::string(kSessionNumber) +
                             "\" is at its limit and stays there");
    }
    Get<engine::Preferences>()->SetInt(kSessionNumber, number);
}

void AppSessionService::HandleAppQuit() {
    StoreQuitTime();
}

// Mobile systems can end a background process without a quit signal, so losing focus stamps the
// time too.
void AppSessionService::HandleAppStateChange(const Signals::AppStateChangeSignal& signal) {
    if (!signal.HasFocus) {
        StoreQuitTime();
    }
}

void AppSessionService::StoreQuitTime() {
    Get<engine::Preferences>()->SetString(kTimeOnQuit,
                                          std::to_string(engine::Clock::UtcNowUnixMilliseconds()));
}

engine::DateTime AppSessionService::GetLastSessionQuitTime() {
    if (_lastSessionQuitTime) {
        return *_lastSessionQuitTime;
    }
    const std::string text = Get<engine::Preferences>()->GetString(kTimeOnQuit, "");
    std::int64_t milliseconds = 0;
    const char* end = text.data() + text.size();
    // Stops at the first character that is not part of the number, so the check against the end
    // refuses text such as "12x". A number beyond 64 bits sets the error.
    const auto [ptr, error] = std::from_chars(text.data(), end, milliseconds);
    // Must precede the error check: empty text also fails to parse, but it means nothing stored
    // and earns no warning.
    if (text.empty()) {
        return engine::Clock::UtcNow();
    }
    if (error != std::errc() || ptr != end || milliseconds < engine::DateTime::MinUnixMilliseconds ||
        milliseconds > engine::DateTime::MaxUnixMilliseconds) {
        // This service writes only decimal integers of the clock: anything else came from outside.
        if (!_quitTimeReported) {
            _quitTimeReported = true;
            engine::Log::Warning("AppSession: \"" + std::string(kTimeOnQuit) + "\" holds \"" + text +
                                 "\", not an instant; taken as missing");
        }
        // Not kept, so a later call looks at the store again.
        return engine::Clock::UtcNow();
    }
    _lastSessionQuitTime = engine::DateTime::FromUnixMilliseconds(milliseconds);
    return *_lastSessionQuitTime;
}

int AppSessionService::GetSessionNumber() {
    return Get<engine::Preferences>()->GetInt(kSessionNumber, 0);
}

}  // namespace game::Core::Services::AppSession
