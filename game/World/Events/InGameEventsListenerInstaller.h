#pragma once

#include "engine/di/Installer.h"

namespace game::Events::Listeners {

// The game scene's event listeners, each an eager single instance bound to its interfaces and itself:
// LocationChangeListener.
class InGameEventsListenerInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace game::Events::Listeners
