/*
 * Stores each expiry as Unix milliseconds in the preferences and keeps one ticking countdown per
 * key in memory. Bootstrap checks the stored texts and builds the countdowns; SetupTimer changes
 * store and countdown together. When a countdown runs out, a signal with its key is fired on the
 * bus. Expiry questions are answered from the store and the clock, while countdowns add up frame
 * times, so the two can differ slightly.
 */
#include "game/Core/Services/Timers/TimersService.h"

#include <optional>

#include "engine/core/Log.h"
#include "game/Core/Signals/TimerExpiredSignal.h"
#include "game/Utils/Persistent/NumberText.h"

namespace game::Core::Services::Timers {

TimersService::TimersService()
    : _timersPersistentDictionary(*Get<engine::Preferences>(), TIMERS_DICTIONARY_KEY),
      _brokenTexts(*Get<engine::Preferences>(), TIMERS_DICTIONARY_KEY) {}

void TimersService::Bootstrap() {
    _timersPersistentDictionary.RebuildKeyList();
    for (const auto& [key, expiry] : _timersPersistentDictionary.ToDictionary()) {
        if (key.empty()) {
            continue;
        }
        // Must come first, because CreateTimer reads the expiry back from the store.
        CheckStored(key);
        CreateTimer(key);
    }
}

void TimersService::CheckStored(const std::string& key) {
    const std::string name = std::string(TIMERS_DICTIONARY_KEY) + "/" + key;
    // The raw text is read here, since the dictionary hands out numbers and would not show what
    // was wrong.
    const std::string text = Get<engine::Preferences>()->GetString(name);
    const std::optional<std::int64_t> stored = Utils::Persistent::NumberText::ParseInt64(text);
    // SetupTimer keeps to the same limit, but a stored value can still exceed it if the clock was
    // set back since.
    const std::int64_t latest = engine::DateTime::UtcNow().ToUnixMilliseconds() + MAX_DURATION_MILLISECONDS;
    std::string problem;
    if (text.empty()) {
        problem = "is empty";
    } else if (!stored) {
        problem = "is not a whole number";
    } else if (*stored < 0) {
        problem = "is before 1970";
    } else if (*stored > latest) {
        problem = "lies further ahead than a timer runs";
    } else {
        return;
    }
    // Shortened for the log only: 41 characters or more become 37 and three dots.
    std::string shown = text.size() > 40 ? text.substr(0, 37) + "..." : text;
    // The whole text is kept before Set below overwrites it.
    const std::string keptAs = _brokenTexts.Keep(key, text);
    engine::Log::Warning(
        "TimersService: timer \"{0}\" = \"{1}\" {2}; it has ended and its text is kept as \"{3}\"", key,
        shown, problem, keptAs);
    // 0 is the start of 1970, so the key stays known, counts as expired and its countdown is not
    // started.
    _timersPersistentDictionary.Set(key, 0);
}

std::shared_ptr<Timer> TimersService::CreateTimer(const std::string& key) {
    const engine::DateTime expiry = GetExpirationDateTime(key);
    auto timer = std::make_shared<Timer>(expiry);
    // Held weakly, so a timer does not keep the bus alive; once the bus is gone, nothing is fired.
    std::weak_ptr<engine::SignalBus> bus = Get<engine::SignalBus>();
    timer->AddOnTimeIsUpListener([bus, key] {
        if (auto signalBus = bus.lock()) {
            signalBus->Fire(Signals::TimerExpiredSignal(key));
        }
    });
    // Reached when Bootstrap runs again. Without the removal the old timer would go on ticking and
    // fire the signal a second time.
    if (auto existing = _timers.find(key); existing != _timers.end()) {
        Get<engine::TickableManager>()->RemoveTickable(*existing->second);
    }
    Get<engine::TickableManager>()->AddTickable(timer);
    _timers[key] = timer;
    // An expiry that passed while the game was closed leaves the timer stopped, so no signal is
    // fired for it.
    if (expiry > engine::DateTime::UtcNow()) {
        timer->Start();
    }
    return timer;
}

std::shared_ptr<Timer> TimersService::SetupTimer(const std::string& key,
                                                 engine::DateTime expirationDateTime) {
    const engine::DateTime latest =
        engine::DateTime::UtcNow().Add(engine::TimeSpan::FromMilliseconds(MAX_DURATION_MILLISECONDS));
    if (expirationDateTime.ToUniversalTime() > latest) {
        engine::Log::Warning("TimersService: timer \"{0}\" set up for {1}; it is due at {2}", key,
                             expirationDateTime.ToUniversalTime().ToIso8601(), latest.ToIso8601());
        expirationDateTime = latest;
    }
    // Stored before the countdown is touched, as CreateTimer takes its expiry from here.
    _timersPersistentDictionary.Set(key, expirationDateTime.ToUnixMilliseconds());
    auto found = _timers.find(key);
    if (found == _timers.end()) {
        return CreateTimer(key);
    }
    std::shared_ptr<Timer> timer = found->second;
    const engine::DateTime utc = expirationDateTime.ToUniversalTime();
    // The same object is reused so that its listeners stay attached. Stopping is silent, and a
    // past expiry leaves it stopped.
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
    // A stored key can lack a countdown before Bootstrap or after RemoveTimer.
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
    // Taken off the ticking list while the map still holds the timer, since erasing may destroy
    // it.
    Get<engine::TickableManager>()->RemoveTickable(*found->second);
    _timers.erase(found);
}

}  // namespace game::Core::Services::Timers
