/*
 * Runs one cool-down at a time as a forgotten coroutine that raises a flag, waits and lowers it
 * again; requests made while the flag is up are dropped.
 */
#include "game/Player/Cat/Services/CatFellService.h"

#include "engine/async/Wait.h"
#include "engine/core/Log.h"

namespace game::Cat {

CatFellService::~CatFellService() {
    _lifetime.End();
}

void CatFellService::ApplyCoolDown(float seconds) {
    if (_onCoolDown.Value()) {
        return;
    }
    CoolDown(seconds).Forget();
}

engine::Task<> CatFellService::CoolDown(float seconds) {
    const engine::CancellationToken alive = _lifetime.Token();
    _onCoolDown.SetValue(true);
    engine::Log::Info("Apply {0}s CoolDown ", seconds);
    co_await engine::Delay(seconds);
    // The destructor ends the lifetime, so a wait that resumes later must leave before it touches
    // members that no longer exist. The token is a local copy and stays readable.
    if (alive.IsCancellationRequested()) {
        co_return;
    }
    engine::Log::Info("CoolDown finished");
    _onCoolDown.SetValue(false);
}

}  // namespace game::Cat
