/*
 * Brings rats into the street at random, from a record in the remote config. Initialize decodes
 * the record once and starts a loop that waits, checks whether a rat is already about, rolls, and
 * spawns under the bound spawn point. LateDispose cancels the token, which ends the loop at its
 * wait.
 */
#include "game/Locations/Street/Rat/RatService.h"

#include <exception>

#include "engine/async/Wait.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/di/DiContainer.h"
#include "engine/json/JsonCodec.h"
#include "game/Core/Services/RemoteConfig/RemoteKeys.h"
#include "game/Locations/Street/Rat/Rat.h"
#include "game/World/InteractableObjectsBase/TemplateSpawner.h"

namespace game::Locations::Street::Rat {

using Core::Services::RemoteConfig::RemoteKeys;

void RatService::Initialize() {
    _spawnCTS = engine::CancellationTokenSource();
    const std::string text =
        Get<Core::Services::RemoteConfig::IRemoteConfigService>()->Get(RemoteKeys::RatSpawnData);
    // A bad record is caught here, so it costs the rats but does not break the start of other
    // services.
    try {
        _ratSpawnData = engine::JsonCodec::Decode<RatSpawnData>(text);
    } catch (const std::exception& error) {
        engine::Log::Error("RatService: \"{0}\" does not decode, no rat comes: {1}", RAT_DATA_KEY,
                           error.what());
        return;
    }
    SpawnLoop(_spawnCTS.Token()).Forget();
}

void RatService::LateDispose() {
    _spawnCTS.Cancel();
}

engine::Task<> RatService::SpawnLoop(engine::CancellationToken token) {
    // The loop works on its own copy, so the chance and period stay the same for its whole run.
    const RatSpawnData data = *_ratSpawnData;
    while (true) {
        // Delay(0) still waits a frame: a period of 0 rolls once per frame.
        const engine::WaitStatus waited =
            co_await engine::Delay(static_cast<float>(data.CheckRatSpawnEvery), token).NoThrow();
        if (waited == engine::WaitStatus::Canceled) {
            co_return;
        }
        if (Blocked()) {
            // Returns to the wait, so a blocked period draws no random number and is not made up
            // for later.
            continue;
        }
        // A chance of 0 still spawns on one roll in 100.
        if (engine::Random::Range(0, 100) <= data.RatSpawnChance) {
            Spawn();
        }
    }
}

bool RatService::Blocked() {
    // The flag covers rats that exist as started objects; the inventory is asked separately below.
    if (Get<RatDetectorService::IRatDetectorService>()->HasActiveRat()) {
        return true;
    }
    return Get<Inventory::IInventoryService>()
        ->Repository()
        .CheckForExist(InteractableObjectsBase::ObjectType::Rat)
        .first;
}

void RatService::Spawn() {
    const auto& point = Get<engine::Id<engine::Transform, "RAT_SPAWN_POINT">>();
    engine::InstantiateParams params;
    params.parent = point.get();
    engine::GameObject* object = InteractableObjectsBase::SpawnTemplate(
        *Get<engine::Id<std::string, "RAT_PREFAB">>(), params, Get<engine::DiContainer>().get());
    if (!object) {
        return;
    }
    engine::Log::Info("RatService: a rat comes");
    // A template without a Rat component is still spawned, it just gets no order to run. A new rat
    // has not started yet, which Run itself waits for.
    if (Rat* rat = object->GetComponent<Rat>()) {
        rat->Run();
    }
}

}  // namespace game::Locations::Street::Rat
