#pragma once

#include <optional>
#include <string>

#include "engine/async/Task.h"
#include "engine/core/CancellationToken.h"
#include "engine/di/IInitializable.h"
#include "engine/di/ILateDisposable.h"
#include "engine/di/Id.h"
#include "engine/di/Uses.h"
#include "game/Core/Services/RemoteConfig/IRemoteConfigService.h"
#include "game/Locations/Street/Rat/IRatService.h"
#include "game/Locations/Street/Rat/RatSpawnData.h"
#include "game/World/Inventory/IInventoryService.h"
#include "game/World/RatDetectorService/IRatDetectorService.h"

namespace engine {
class DiContainer;
class Transform;
}  // namespace engine

namespace game::Locations::Street::Rat {

// Now and then a rat: every CheckRatSpawnEvery seconds, unless a rat is in the world or in the inventory,
// a roll of 0..99 at most RatSpawnChance brings one at the spawn point, running to the street's target.
class RatService final
    : public IRatService,
      public engine::IInitializable,
      public engine::ILateDisposable,
      public engine::Uses<Core::Services::RemoteConfig::IRemoteConfigService, Inventory::IInventoryService,
                          engine::Id<std::string, "RAT_PREFAB">,
                          engine::Id<engine::Transform, "RAT_SPAWN_POINT">, engine::DiContainer,
                          RatDetectorService::IRatDetectorService> {
public:
    static constexpr const char* RAT_DATA_KEY = "ratSpawnData";

    // Reads the record once and starts the loop; a record that does not decode starts none (logged).
    void Initialize() override;
    void LateDispose() override;

    // The record read at start; empty when it did not decode.
    const std::optional<RatSpawnData>& SpawnData() const noexcept { return _ratSpawnData; }

private:
    engine::Task<> SpawnLoop(engine::CancellationToken token);
    bool Blocked();
    void Spawn();

    std::optional<RatSpawnData> _ratSpawnData;
    engine::CancellationTokenSource _spawnCTS;
};

}  // namespace game::Locations::Street::Rat
