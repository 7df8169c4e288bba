/*
 * Decides whether the street gets a pigeon and puts it down. Points register themselves as they
 * are enabled; Start then makes one attempt, which reads the remote record, rolls against its
 * spawn chance, waits for the cat and spawns the pigeon under the closest live point. The record's
 * seed chance is passed on to the pigeon. Points have to be registered before the attempt, since
 * an empty list ends it at once.
 */
#include "game/Locations/Street/Bird/PigeonSpawnService.h"

#include <algorithm>
#include <exception>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/di/DiContainer.h"
#include "engine/json/FieldVisitor.h"
#include "engine/json/JsonCodec.h"
#include "engine/math/Quaternion.h"
#include "game/Core/Services/RemoteConfig/RemoteKeys.h"
#include "game/Locations/Street/Bird/PigeonController.h"
#include "game/Locations/Street/Bird/PigeonSpawnPoint.h"
#include "game/Player/Cat/Cat.h"
#include "game/World/InteractableObjectsBase/TemplateSpawner.h"

namespace game::Locations::Street::Bird {

using Core::Services::RemoteConfig::RemoteKeys;

namespace {
constexpr float MAX_YAW = 30.0f;
}

void PigeonSpawnService::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_pigeonPrefab));
}

// A point that is enabled again is found by its address and not added twice. Entries are not
// removed: one whose point is gone reads null and is skipped in the search.
void PigeonSpawnService::RegisterSpawnPoint(PigeonSpawnPoint& point) {
    const bool known =
        std::any_of(_spawnPoints.begin(), _spawnPoints.end(),
                    [&point](const engine::Ref<PigeonSpawnPoint>& p) { return p.Get() == &point; });
    if (!known) {
        _spawnPoints.emplace_back(&point);
    }
}

void PigeonSpawnService::Start() {
    TrySpawnBird().Forget();
}

engine::Task<> PigeonSpawnService::TrySpawnBird() {
    if (_spawnPoints.empty()) {
        co_return;
    }
    const std::string text =
        Get<Core::Services::RemoteConfig::IRemoteConfigService>()->Get(RemoteKeys::PigeonSpawnData);
    try {
        _pigeonData = engine::JsonCodec::Decode<PigeonData>(text);
    } catch (const std::exception& error) {
        engine::Log::Error("PigeonSpawnService: \"{0}\" does not decode, no pigeon comes: {1}",
                           PIGEON_DATA_KEY, error.what());
        // Chance 0 in a default record fails every roll, and values from an earlier attempt do not
        // linger.
        _pigeonData = PigeonData{};
    }
    // n percent gives n chances in 101.
    if (engine::Random::Range(0, 101) >= _pigeonData.PigeonSpawnChance) {
        co_return;
    }
    const engine::Ref<PigeonSpawnService> self(this);
    auto catTask = Get<Cat::ISpawnCatService>()->GetCatAsync(DestroyToken());
    Cat::Cat* cat = co_await catTask;
    // The service may be gone by the time the cat arrives, so this comes before any further use of
    // its members.
    if (!self.Get() || !cat) {
        co_return;
    }
    const engine::Vector3 catPosition = cat->CatRootRigidbodyTransform().Position();
    PigeonSpawnPoint* nearest = nullptr;
    // best counts only once nearest is set. With distances 3, 3 and 1 the first is taken, 3 < 3
    // fails and 1 < 3 wins.
    float best = 0.0f;
    for (const engine::Ref<PigeonSpawnPoint>& ref : _spawnPoints) {
        PigeonSpawnPoint* point = ref.Get();
        if (!point) {
            continue;
        }
        const float distance = engine::Vector3::Distance(point->GetTransform().Position(), catPosition);
        // Ties keep the earlier point.
        if (!nearest || distance < best) {
            nearest = point;
            best = distance;
        }
    }
    if (!nearest) {
        co_return;
    }
    engine::InstantiateParams params;
    params.parent = &nearest->GetTransform();
    engine::GameObject* object = InteractableObjectsBase::SpawnTemplate(
        _pigeonPrefab.Key(), params, Get<engine::Optional<engine::DiContainer>>().get());
    if (!object) {
        co_return;
    }
    object->GetTransform().SetRotation(
        engine::Quaternion::Euler(0.0f, engine::Random::Range(-MAX_YAW, MAX_YAW), 0.0f));
    // Set after the spawn, as a new pigeon has a seed chance of 0.
    if (PigeonController* pigeon = object->GetComponent<PigeonController>()) {
        pigeon->SetSeedSpawnChance(_pigeonData.SeedDropChance);
        _pigeon = engine::Ref<PigeonController>(pigeon);
    }
    engine::Log::Info("PigeonSpawnService: a pigeon lands at {0}", nearest->Name());
}

}  // namespace game::Locations::Street::Bird

ENGINE_REGISTER_COMPONENT(game::Locations::Street::Bird::PigeonSpawnService);
