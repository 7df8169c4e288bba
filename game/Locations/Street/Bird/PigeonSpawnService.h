#pragma once

#include <string>
#include <vector>

#include "engine/assets/TemplateName.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "game/Core/Services/RemoteConfig/IRemoteConfigService.h"
#include "game/Locations/Street/Bird/IPigeonSpawnService.h"
#include "game/Locations/Street/Bird/PigeonData.h"
#include "game/Player/Cat/Services/ISpawnCatService.h"

namespace engine {
class DiContainer;
}

namespace game::Locations::Street::Bird {

class PigeonController;

// On the street: once per build of the street, a roll of 0..100 below PigeonSpawnChance brings a pigeon
// to the registered point nearest to the cat.
class PigeonSpawnService final
    : public engine::Component,
      public IPigeonSpawnService,
      public engine::Uses<Core::Services::RemoteConfig::IRemoteConfigService, Cat::ISpawnCatService,
                          engine::Optional<engine::DiContainer>> {
public:
    ENGINE_COMPONENT(PigeonSpawnService)
    ENGINE_FIELDS(PigeonSpawnService);

    static constexpr const char* PIGEON_DATA_KEY = "pigeonSpawnData";

    void RegisterSpawnPoint(PigeonSpawnPoint& point) override;
    engine::Task<> TrySpawnBird() override;

    const std::vector<engine::Ref<PigeonSpawnPoint>>& SpawnPoints() const noexcept { return _spawnPoints; }
    // The pigeon of this build, or null.
    PigeonController* Pigeon() const { return _pigeon.Get(); }

    void Start() override;

private:
    engine::TemplateName _pigeonPrefab;
    std::vector<engine::Ref<PigeonSpawnPoint>> _spawnPoints;
    PigeonData _pigeonData;
    engine::Ref<PigeonController> _pigeon;
};

}  // namespace game::Locations::Street::Bird
