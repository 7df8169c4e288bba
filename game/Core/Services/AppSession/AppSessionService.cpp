#include "game/Core/Services/AppSession/AppSessionService.h"

#include <charconv>
#include <string>

#include "engine/core/Clock.h"

namespace game::Core::Services::AppSession {

void AppSessionService::Bootstrap() {
    Get<engine::SignalBus>()->Subscribe<Signals::AppQuitSignal>(this, &AppSessionService::HandleAppQuit);
    Get<engine::SignalBus>()->Subscribe(this, &AppSessionService::HandleAppStateChange);
    Get<engine::Preferences>()->SetInt(kSessionNumber,
                                       Get<engine::Preferences>()->GetInt(kSessionNumber, 0) + 1);
}

void AppSessionService::HandleAppQuit() {
    StoreQuitTime();
}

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
    const auto [ptr, error] = std::from_chars(text.data(), end, milliseconds);
    if (text.empty() || error != std::errc() || ptr != end) {
        // Nothing usable stored yet (this service writes only decimal integers).
        return engine::Clock::UtcNow();
    }
    _lastSessionQuitTime = engine::DateTime::FromUnixMilliseconds(milliseconds);
    return *_lastSessionQuitTime;
}

int AppSessionService::GetSessionNumber() {
    return Get<engine::Preferences>()->GetInt(kSessionNumber, 0);
}

}  // namespace game::Core::Services::AppSession
