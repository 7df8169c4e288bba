#pragma once

#include "engine/core/Ref.h"
#include "engine/di/InstallerComponent.h"

namespace game::Locations::Street::Bird {

class PigeonSpawnService;

// On the street template's root: binds the street's pigeon spawn service (one instance, made at once).
class PigeonSpawnServiceInstaller final : public engine::InstallerComponent {
    ENGINE_COMPONENT(PigeonSpawnServiceInstaller)

public:
    void InstallBindings(engine::DiContainer& container) override;
    ENGINE_FIELDS(PigeonSpawnServiceInstaller);

private:
    engine::Ref<PigeonSpawnService> _pigeonSpawnService;
};

}  // namespace game::Locations::Street::Bird
