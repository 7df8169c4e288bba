#pragma once

#include "engine/core/DateTime.h"

namespace game::Core::Services::AppSession {

// Counts the runs of the application and remembers when the player last left it.
class IAppSessionService {
public:
    virtual ~IAppSessionService() = default;

    // Counts the new session and starts storing the quit time on focus loss and quit.
    virtual void Bootstrap() = 0;
    // The quit time read at the first request that found one (kept for the run); now while none is stored.
    virtual engine::DateTime GetLastSessionQuitTime() = 0;
    // The stored session number (0 when none is stored).
    virtual int GetSessionNumber() = 0;
};

}  // namespace game::Core::Services::AppSession
