#include "game/Core/Services/AppSession/AppSessionService.h"

#include <charconv>
#include <string>

#include "engine/core/Clock.h"

namespace game::Core::Services::AppSession {

AppSessionService::AppSessionService(std::shared_ptr<engine::SignalBus> signalBus,
                                     std::shared_ptr<engine::Preferences> preferences)
    : _signalBus(std::move(signalBus)), _preferences(std::move(preferences)) {}

void AppSessionService::Bootstrap() {
    _signalBus->Subscribe<Signals::AppQuitSignal>(this, &AppSessionService::HandleAppQuit);
    _signalBus->Subscribe(this, &AppSessionService::HandleAppStateChange);
    _preferences->SetInt(kSessionNumber, _preferences->GetInt(kSessionNumber, 0) + 1);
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
    _preferences->SetString(kTimeOnQuit, std::to_string(engine::Clock::UtcNowUnixMilliseconds()));
}

engine::DateTime AppSessionService::GetLastSessionQuitTime() {
    if (_lastSessionQuitTime) {
        return *_lastSessionQuitTime;
    }
    const std::string text = _preferences->GetString(kTimeOnQuit, "");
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
    return _preferences->GetInt(kSessionNumber, 0);
}

}  // namespace game::Core::Services::AppSession
