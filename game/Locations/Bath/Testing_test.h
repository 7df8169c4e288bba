/*
 * Gives bathroom tests a running scene whose services can be steered and inspected. BathScene
 * opens a child container over the gameplay scene, binds the fakes into it and starts it; objects
 * spawned through its helpers get their dependencies from that child. The fakes stay reachable as
 * members, so a test can set up a reward or an expired item and then read what the code under test
 * recorded. Time moves only when a test calls Frames or Seconds, or when the scene it wraps does
 * so.
 */
#pragma once

// The bathroom's objects in the gameplay scene over the real cat: a child container with the toilet
// service over an in-memory restore service, a reward service fake, saves in memory and served texts.
// Included by tests only.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/di/DiContainer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/Care/WashingZone/Testing_test.h"
#include "game/Locations/Bath/Common/ToiletService.h"
#include "game/Monetisation/Customization/CustomizationService.h"
#include "game/Monetisation/ObjectiveRewardSystem/IRewardService.h"
#include "game/Player/CatInteractionService/CatInteractionInstaller.h"
#include "game/Player/GameStateService/Testing_test.h"
#include "game/World/CatInteractableObjectsBase/PlaceFakes_test.h"
#include "game/World/GameLocations/ISavePositionService.h"
#include "game/World/GameLocations/ObjectPositionSavable.h"
#include "game/World/InteractableObjectsBase/StatableObject.h"

namespace game::Locations::Bath::Testing {

// Registered ids with the hours they were given; `Expire` drops one as the restore upkeep does.
class MemoryRestoreService final : public ObjectsRestore::IObjectsRestoreService {
public:
    bool ItemProcessing(const std::string& id) const override { return !id.empty() && hours.count(id) > 0; }
    // The first registration wins: a repeated call for an id still in the map changes neither its
    // hours nor its count. An empty id is ignored.
    void ProcessObject(const ObjectsRestore::ObjectProcessingData& data) override {
        if (!data.Id.empty() && !hours.count(data.Id)) {
            hours[data.Id] = HoursOf(data.objectType);
            ++registrations[data.Id];
        }
    }
    // Registrations made with explicit hours are not counted in `registrations`, which tracks only
    // the overload that takes the data.
    void ProcessObject(const std::string& id, float h) override {
        if (!hours.count(id)) {
            hours[id] = h;
        }
    }
    // Stores -1 as the hours, which tells an id registered without a time from the 6 and 2 that
    // HoursOf gives.
    void ProcessObject(const std::string& id) override { ProcessObject(id, -1); }
    // Nothing is restored by the passing of time here; an id leaves the map only through a forced
    // restore, a forced update or Expire.
    bool TryRestoreObject(const std::string&) override { return false; }
    void TryRestoreObjects() override {}
    void ForceRestoreObject(const std::string& id) override { hours.erase(id); }
    // The id has to be erased first, or ProcessObject would see it as already registered and do
    // nothing. Toilet paper registered once and then force-updated ends with 6 hours again and a
    // registration count of 2.
    void ForceUpdateObjectProcessing(const ObjectsRestore::ObjectProcessingData& data) override {
        ForceRestoreObject(data.Id);
        ProcessObject(data);
    }
    void Expire(const std::string& id) { hours.erase(id); }
    static float HoursOf(InteractableObjectsBase::ObjectType type) {
        return type == InteractableObjectsBase::ObjectType::ToiletPaper ? 6.0f : 2.0f;
    }

    std::map<std::string, float> hours;
    std::map<std::string, int> registrations;
};

// Per objective: ever used, resting, and the next draw.
class FakeRewardService final : public ObjectiveRewardSystem::IRewardService {
public:
    bool IsObjectiveUsed(ObjectiveRewardSystem::ObjectiveType objective) const override {
        return used.count(objective) > 0;
    }
    // Goes into both sets, so the objective counts as used and as resting at once. To play the end
    // of a cooldown, a test erases it from `resting` and leaves `used` alone.
    void MarkAsUsed(ObjectiveRewardSystem::ObjectiveType objective) override {
        used.insert(objective);
        resting.insert(objective);
        marks.push_back(objective);
    }
    bool CheckForCoolDown(ObjectiveRewardSystem::ObjectiveType objective) const override {
        return resting.count(objective) > 0;
    }
    // Gives back `next` whatever the objective and whatever types are asked for, and marks
    // nothing. The same reward comes again until the test changes it.
    ObjectiveRewardSystem::RewardData GetReward(
        ObjectiveRewardSystem::ObjectiveType objective,
        const std::vector<ObjectiveRewardSystem::RewardType>*) override {
        draws.push_back(objective);
        return next;
    }
    const ObjectiveRewardSystem::ObjectiveRewardData* GetObjectiveSetup(
        ObjectiveRewardSystem::ObjectiveType) const override {
        return nullptr;
    }

    std::set<ObjectiveRewardSystem::ObjectiveType> used;
    std::set<ObjectiveRewardSystem::ObjectiveType> resting;
    // Lists rather than sets, so repeats show: marking one objective twice leaves one entry in
    // `used` and two here.
    std::vector<ObjectiveRewardSystem::ObjectiveType> marks;
    std::vector<ObjectiveRewardSystem::ObjectiveType> draws;
    ObjectiveRewardSystem::RewardData next;
};

class BathScene {
public:
    // The members below are built before this body runs, so the fakes exist by the time they are
    // bound. Every binding is made before Start.
    BathScene() {
        bath = game.container->CreateChild();
        // The cast shares ownership, so the container hands out the very object that the test
        // inspects through `restore`. The next three bindings work the same way.
        bath->Bind<ObjectsRestore::IObjectsRestoreService>().FromInstance(
            std::static_pointer_cast<ObjectsRestore::IObjectsRestoreService>(restore));
        bath->Bind<ObjectiveRewardSystem::IRewardService>().FromInstance(
            std::static_pointer_cast<ObjectiveRewardSystem::IRewardService>(rewards));
        bath->Bind<Core::Services::Saving::ISavingService>().FromInstance(
            std::static_pointer_cast<Core::Services::Saving::ISavingService>(saving));
        bath->Bind<Core::Services::RemoteConfig::IRemoteConfigService>().FromInstance(
            std::static_pointer_cast<Core::Services::RemoteConfig::IRemoteConfigService>(remote));
        bath->BindInterfacesAndSelfTo<Common::ToiletService, Common::IToiletService>().AsSingle().NonLazy();
        // What the cat's places on the toilets, the urinal and the door are given.
        bath->Bind<Properties::IPropertyActivityService>().FromInstance(
            std::make_shared<CatInteractableObjectsBase::Testing::FakeActivity>());
        bath->Bind<Core::Services::Ads::IAdsMonetizationService>().FromInstance(
            std::make_shared<CatInteractableObjectsBase::Testing::NoAds>());
        bath->Install<CatInteractionService::CatInteractionInstaller>();
        bath->Start();
    }

    // The template comes from the cat's assets, but the child container is passed along, so the
    // object is injected with the bathroom's fakes.
    engine::GameObject& Spawn(const std::string& key, const engine::Vector3& position = {0, 0, 0}) {
        engine::InstantiateParams params;
        params.position = position;
        engine::GameObject& object =
            game.cat.assets.Instantiate(game.cat.assets.LoadTemplate(key), params, bath.get());
        return object;
    }
    template <class T>
    T& SpawnComponent(const std::string& key, const engine::Vector3& position = {0, 0, 0}) {
        // The result is dereferenced unchecked: the template must carry a T on itself or on a
        // child.
        return *Spawn(key, position).GetComponentInChildren<T>(true);
    }
    InteractableObjectsBase::StatableObject& Prop(const std::string& key, const engine::Vector3& position) {
        return SpawnComponent<InteractableObjectsBase::StatableObject>(key, position);
    }
    // A prop that keeps its pose under `id`, as the location's saved props do.
    InteractableObjectsBase::StatableObject& SavedProp(const std::string& key,
                                                       const engine::Vector3& position,
                                                       const std::string& id) {
        InteractableObjectsBase::StatableObject& prop = Prop(key, position);
        // Added after the prop was instantiated, so its own dependencies are still unset. It gets
        // its data first, then the object is injected again to reach it.
        auto& savable = prop.GetGameObject().AddComponent<GameLocations::RuntimeObjectPositionSavable>();
        savable.SetupData(
            {id, &prop, prop.GetComponent<engine::Rigidbody>(), prop.GetComponent<engine::Collider>()});
        bath->InjectGameObject(prop.GetGameObject());
        return prop;
    }
    const GameLocations::SavePositionData* SavedPose(const std::string& id) {
        // Asked of the cat's container, not of the bathroom's child container, as is the
        // customisation service below.
        return game.cat.container->Resolve<GameLocations::ISavePositionService>()->GetSavePositionData(id);
    }
    Common::ToiletService& Toilets() { return *bath->Resolve<Common::ToiletService>(); }
    Customization::CustomizationService& Customization() {
        return *game.cat.container->Resolve<Customization::CustomizationService>();
    }
    void Frames(int count) { game.cat.Frames(count); }
    void Seconds(float seconds) { game.cat.Seconds(seconds); }

    // Declared first and so destroyed last: `bath`, at the end, lets go of the child container
    // before the fakes and the parent scene go.
    GameStateService::Testing::GameplayScene game;
    std::shared_ptr<MemoryRestoreService> restore = std::make_shared<MemoryRestoreService>();
    std::shared_ptr<FakeRewardService> rewards = std::make_shared<FakeRewardService>();
    std::shared_ptr<WashingZone::Testing::MemorySavingService> saving =
        std::make_shared<WashingZone::Testing::MemorySavingService>();
    std::shared_ptr<WashingZone::Testing::TextRemoteConfig> remote =
        std::make_shared<WashingZone::Testing::TextRemoteConfig>();
    std::shared_ptr<engine::DiContainer> bath;
};

}  // namespace game::Locations::Bath::Testing
