#pragma once

#include <memory>
#include <string>

#include <tsl/ordered_map.h>

#include "engine/core/TypeName.h"
#include "engine/di/SignalBus.h"
#include "engine/di/TickableManager.h"
#include "engine/di/Uses.h"
#include "engine/prefs/Preferences.h"
#include "game/Core/Services/Timers/ITimersService.h"
#include "game/Utils/Persistent/PersistentLongDictionary.h"

namespace game::Core::Services::Timers {

// Expiry instants as Unix milliseconds (UTC) in the long dictionary "TIMERS_DICTIONARY_KEY"; every
// countdown fires TimerExpiredSignal with its key when it runs out.
class TimersService final
    : public ITimersService,
      public engine::Uses<engine::SignalBus, engine::TickableManager, engine::Preferences> {
    ENGINE_TYPE_NAME(TimersService)

public:
    static constexpr const char* TIMERS_DICTIONARY_KEY = "TIMERS_DICTIONARY_KEY";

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

    Utils::Persistent::PersistentLongDictionary _timersPersistentDictionary;
    tsl::ordered_map<std::string, std::shared_ptr<Timer>> _timers;
};

}  // namespace game::Core::Services::Timers
