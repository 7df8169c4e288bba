#pragma once

#include "engine/core/Ref.h"
#include "engine/di/InstallerComponent.h"

namespace game::WashingZone {

class WashingZone;

// On the washing corner's root: binds its WashingZone and the shelf's purchase data provider.
class WashingSystemInstaller final : public engine::InstallerComponent {
    ENGINE_COMPONENT(WashingSystemInstaller)

public:
    void InstallBindings(engine::DiContainer& container) override;
    ENGINE_FIELDS(WashingSystemInstaller);

private:
    engine::Ref<WashingZone> _washingZone;
};

}  // namespace game::WashingZone
