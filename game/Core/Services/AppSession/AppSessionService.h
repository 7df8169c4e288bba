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
// "APP_SESSION/TIME_ON_QUIT" (decimal Unix milliseconds, UTC). It never flushes the store.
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
};

}  // namespace game::Core::Services::AppSession
