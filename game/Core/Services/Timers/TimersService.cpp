#include "game/Core/Services/Timers/TimersService.h"

#include "engine/core/Log.h"
#include "game/Core/Signals/TimerExpiredSignal.h"

namespace game::Core::Services::Timers {

TimersService::TimersService()
    : _timersPersistentDictionary(*Get<engine::Preferences>(), TIMERS_DICTIONARY_KEY) {}

void TimersService::Bootstrap() {
    for (const auto& [key, expiry] : _timersPersistentDictionary.ToDictionary()) {
        if (key.empty()) {
            continue;
        }
        CreateTimer(key);
    }
}

std::shared_ptr<Timer> TimersService::CreateTimer(const std::string& key) {
    const engine::DateTime expiry = GetExpirationDateTime(key);
    auto timer = std::make_shared<Timer>(expiry);
    std::weak_ptr<engine::SignalBus> bus = Get<engine::SignalBus>();
    timer->AddOnTimeIsUpListener([bus, key] {
        if (auto signalBus = bus.lock()) {
            signalBus->Fire(Signals::TimerExpiredSignal(key));
        }
    });
    if (auto existing = _timers.find(key); existing != _timers.end()) {
        Get<engine::TickableManager>()->RemoveTickable(*existing->second);
    }
    Get<engine::TickableManager>()->AddTickable(timer);
    _timers[key] = timer;
    if (expiry > engine::DateTime::UtcNow()) {
        timer->Start();
    }
    return timer;
}

std::shared_ptr<Timer> TimersService::SetupTimer(const std::string& key,
                                                 engine::DateTime expirationDateTime) {
    _timersPersistentDictionary.Set(key, expirationDateTime.ToUnixMilliseconds());
    auto found = _timers.find(key);
    if (found == _timers.end()) {
        return CreateTimer(key);
    }
    std::shared_ptr<Timer> timer = found->second;
    const engine::DateTime utc = expirationDateTime.ToUniversalTime();
    timer->Stop();
    timer->SetupTime(utc);
    if (utc > engine::DateTime::UtcNow()) {
        timer->Start();
    }
    return timer;
}

bool TimersService::IsExpired(const std::string& key) {
    if (!_timersPersistentDictionary.Has(key)) {
        return true;
    }
    const std::int64_t stored = _timersPersistentDictionary.Get(key, 0);
    return engine::DateTime::FromUnixMilliseconds(stored) < engine::DateTime::UtcNow();
}

engine::DateTime TimersService::GetExpirationDateTime(const std::string& key) {
    if (_timersPersistentDictionary.Has(key)) {
        return engine::DateTime::FromUnixMilliseconds(_timersPersistentDictionary.Get(key, 0));
    }
    engine::Log::Warning("Key not found!");
    return engine::DateTime::UtcNow();
}

bool TimersService::Has(const std::string& key) {
    return _timersPersistentDictionary.Has(key);
}

std::shared_ptr<Timer> TimersService::GetTimer(const std::string& key) {
    auto found = _timers.find(key);
    if (found == _timers.end()) {
        engine::Log::Warning("Key not found!");
        return nullptr;
    }
    return found->second;
}

void TimersService::RemoveTimer(const std::string& key) {
    auto found = _timers.find(key);
    if (found == _timers.end()) {
        return;
    }
    Get<engine::TickableManager>()->RemoveTickable(*found->second);
    _timers.erase(found);
}

}  // namespace game::Core::Services::Timers
