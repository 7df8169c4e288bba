#pragma once

#include "engine/core/Component.h"
#include "engine/di/Uses.h"
#include "game/Locations/Street/Bird/IPigeonSpawnService.h"

namespace game::Locations::Street::Bird {

// A place where a pigeon may land; it registers itself when it is enabled.
class PigeonSpawnPoint final : public engine::Component, public engine::Uses<IPigeonSpawnService> {
public:
    ENGINE_COMPONENT(PigeonSpawnPoint)

    void OnEnable() override;
};

}  // namespace game::Locations::Street::Bird
