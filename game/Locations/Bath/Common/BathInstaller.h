#pragma once

#include "engine/core/Component.h"
#include "engine/di/InstallerComponent.h"

namespace game::Locations::Bath::Common {

// On the bathroom template's root: binds the toilet service (its interfaces and itself, one instance made
// at once) in the location's own container, so every load of the bathroom draws the man anew.
class BathInstaller final : public engine::InstallerComponent {
    ENGINE_COMPONENT(BathInstaller)

public:
    void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace game::Locations::Bath::Common
