#pragma once

#include <memory>
#include <string>

#include "engine/core/DateTime.h"
#include "game/Core/Services/Timers/Timer.h"

namespace game::Core::Services::Timers {

// Named expiry instants that survive restarts, each with a countdown ticked every frame.
class ITimersService {
public:
    virtual ~ITimersService() = default;

    // Builds a countdown for every stored timer key.
    virtual void Bootstrap() = 0;
    // Stores the new expiry and (re)starts the key's countdown; the same Timer for the same key.
    virtual std::shared_ptr<Timer> SetupTimer(const std::string& key,
                                              engine::DateTime expirationDateTime) = 0;
    // True when no expiry is stored for the key or it lies before now.
    virtual bool IsExpired(const std::string& key) = 0;
    // The stored instant (UTC); now, with the warning "Key not found!", when none is stored.
    virtual engine::DateTime GetExpirationDateTime(const std::string& key) = 0;
    virtual bool Has(const std::string& key) = 0;
    // The key's countdown in this run; null, with the warning "Key not found!", when it has none.
    virtual std::shared_ptr<Timer> GetTimer(const std::string& key) = 0;
    // Stops ticking the key's countdown and forgets it; the stored instant stays.
    virtual void RemoveTimer(const std::string& key) = 0;
};

}  // namespace game::Core::Services::Timers
