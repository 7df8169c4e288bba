#pragma once

#include "engine/di/Installer.h"

namespace game::Core::Services::Timers {

// Declares TimerExpiredSignal (expecting a subscriber) and binds TimersService to its interface and itself.
class TimersServiceInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace game::Core::Services::Timers
