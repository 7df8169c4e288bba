#pragma once

#include <memory>
#include <optional>

#include "engine/core/TypeName.h"
#include "engine/di/SignalBus.h"
#include "engine/di/Uses.h"
#include "engine/prefs/Preferences.h"
#include "game/Core/Services/AppSession/IAppSessionService.h"
#include "game/Core/Signals/AppQuitSignal.h"
#include "game/Core/Signals/AppStateChangeSignal.h"

namespace game::Core::Services::AppSession {

// The session number under "APP_SESSION/NUMBER" (integer) and the last quit time under
// "APP_SESSION/TIME_ON_QUIT" (decimal Unix milliseconds, UTC). It never flushes the store. A stored
// count at its type's limit stays there, a negative one starts again from 1, and a quit time that is not
// an instant of the calendar reads as missing, each with a warning.
class AppSessionService final : public engine::Uses<engine::SignalBus, engine::Preferences>,
                                public IAppSessionService {
    ENGINE_TYPE_NAME(AppSessionService)

public:
    static constexpr const char* kSessionNumber = "APP_SESSION/NUMBER";
    static constexpr const char* kTimeOnQuit = "APP_SESSION/TIME_ON_QUIT";

    void Bootstrap() override;
    engine::DateTime GetLastSessionQuitTime() override;
    int GetSessionNumber() override;

private:
    void HandleAppQuit();
    void HandleAppStateChange(const Signals::AppStateChangeSignal& signal);
    void StoreQuitTime();

    std::optional<engine::DateTime> _lastSessionQuitTime;
    bool _quitTimeReported = false;  // a stored quit time that is not an instant was logged
};

}  // namespace game::Core::Services::AppSession
