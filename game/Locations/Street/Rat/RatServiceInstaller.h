#pragma once

#include <string>

#include "engine/assets/TemplateName.h"
#include "engine/core/Ref.h"
#include "engine/di/InstallerComponent.h"

namespace engine {
class Transform;
}

namespace game::Locations::Street::Rat {

// On the street template's root: the rat template and its spawn point for the rat service, which it binds
// in the street's own container (one instance, made at once).
class RatServiceInstaller final : public engine::InstallerComponent {
    ENGINE_COMPONENT(RatServiceInstaller)

public:
    static constexpr const char* RAT_PREFAB = "RAT_PREFAB";
    static constexpr const char* RAT_SPAWN_POINT = "RAT_SPAWN_POINT";

    void InstallBindings(engine::DiContainer& container) override;
    ENGINE_FIELDS(RatServiceInstaller);

private:
    engine::TemplateName _ratPrefab;
    engine::Ref<engine::Transform> _ratSpawnPoint;
};

}  // namespace game::Locations::Street::Rat
