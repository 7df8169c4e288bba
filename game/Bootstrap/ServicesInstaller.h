#pragma once

#include "engine/di/Installer.h"

namespace game::Bootstrap {

// The project-wide services, in this order: the signal bus, assets, app state, app session, saving,
// timers, remote configuration, ads, analytics and in-app purchases.
class ServicesInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace game::Bootstrap
