#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <tsl/ordered_map.h>

#include "engine/core/TypeName.h"
#include "engine/di/SignalBus.h"
#include "engine/di/TickableManager.h"
#include "engine/di/Uses.h"
#include "engine/prefs/Preferences.h"
#include "game/Core/Services/Saving/BrokenTexts.h"
#include "game/Core/Services/Timers/ITimersService.h"
#include "game/Utils/Persistent/PersistentLongDictionary.h"

namespace game::Core::Services::Timers {

// Expiry instants as Unix milliseconds (UTC) in the long dictionary "TIMERS_DICTIONARY_KEY"; every
// countdown fires TimerExpiredSignal with its key when it runs out.
//
// Bootstrap rebuilds a damaged key list from the stored entries, as the save packages' is. A stored
// entry that is empty, does not parse as a whole number, is negative or lies more than MAX_DURATION ahead
// is reported with its key and text, kept under "TIMERS_DICTIONARY_KEY.broken/<key>" and reads as 0 (an
// ended timer). A timer set up further ahead than MAX_DURATION is due at now + MAX_DURATION.
class TimersService final
    : public ITimersService,
      public engine::Uses<engine::SignalBus, engine::TickableManager, engine::Preferences> {
    ENGINE_TYPE_NAME(TimersService)

public:
    static constexpr const char* TIMERS_DICTIONARY_KEY = "TIMERS_DICTIONARY_KEY";
    // The longest a timer runs: far beyond any cool-down of the game.
    static constexpr std::int64_t MAX_DURATION_MILLISECONDS = 366LL * 24 * 60 * 60 * 1000;

    TimersService();

    void Bootstrap() override;
    std::shared_ptr<Timer> SetupTimer(const std::string& key, engine::DateTime expirationDateTime) override;
    bool IsExpired(const std::string& key) override;
    engine::DateTime GetExpirationDateTime(const std::string& key) override;
    bool Has(const std::string& key) override;
    std::shared_ptr<Timer> GetTimer(const std::string& key) override;
    void RemoveTimer(const std::string& key) override;

private:
    std::shared_ptr<Timer> CreateTimer(const std::string& key);
    // Replaces a stored entry that is not a due time the game could have set (see the class comment).
    void CheckStored(const std::string& key);

    Utils::Persistent::PersistentLongDictionary _timersPersistentDictionary;
    Saving::BrokenTexts _brokenTexts;
    tsl::ordered_map<std::string, std::shared_ptr<Timer>> _timers;
};

}  // namespace game::Core::Services::Timers
