/*
 * Builds a small container-driven world in which street templates can be spawned and stepped frame
 * by frame. The StreetScene constructor fixes the random seed and time step, binds the fakes and a
 * few real services, starts the container and then attaches a loop to it. Tests spawn objects from
 * templates, change the fakes through the scene's public pointers, which are the same instances
 * the container hands out, and advance time with the frame helpers. Teardown runs the other way:
 * first the loop, then the container, then the remaining members.
 */
#pragma once

// The street's creatures and decor on their own: the shipped templates instantiated through a container
// over fakes of the weapon service's explosions, the inventory's contents, the touch connector and the
// remote texts, with the location's rat target and nest drop points, saves in memory and a frame clock of
// one physics step per frame. No cat: nothing but the objects under test draws from the random source.
// Included by tests and benchmarks only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/di/ContainerLoop.h"
#include "engine/di/DiContainer.h"
#include "engine/rx/ReactiveProperty.h"
#include "game/Core/Services/Saving/MemorySaving_test.h"
#include "game/Locations/Street/StreetFakes_test.h"
#include "game/Player/Cat/PropsInteraction/IRigidbodyConnectorService.h"
#include "game/Player/Cat/StandIns/CatStage.h"
#include "game/Player/Cat/Testing/CatTestScene.h"
#include "game/Player/InputRelated/InputStateService.h"
#include "game/World/GameLocations/LocationObjectsProvider.h"
#include "game/World/GameLocations/SavePositionService.h"
#include "game/World/InteractableObjectsBase/InteractableFunctionalityInstaller.h"
#include "game/World/ObjectsRestore/RecordingRestoreService_test.h"
#include "game/World/RatDetectorService/RatDetectorService.h"

namespace game::Locations::Street::Testing {

// The player's presses on props, raised by the test.
class FakeConnector final : public Cat::PropsInteraction::IRigidbodyConnectorService {
public:
    engine::Event<engine::Rigidbody*>& BodyConnected() override { return connected; }
    engine::Event<engine::Rigidbody*, bool>& BodyReleased() override { return released; }
    // Sets the held body without raising an event; a test that wants subscribers to hear of it
    // calls Press instead.
    void SetJointedRigidbody(engine::Rigidbody* body) override { jointed = body; }
    void SetJointedCustomizable(engine::Rigidbody*) override {}
    void HandleInput(const InputRelated::InputData&) override {}
    // Drops whatever is held, whichever body is passed, and does not raise the released event.
    void ForceRelease(engine::Rigidbody*) override { jointed = nullptr; }
    engine::Rigidbody* JointedRigidbody() const override { return jointed; }
    engine::Vector3 LastPointerPosition() const override { return {}; }
    bool IsCatConnected() const override { return false; }

    // The held body is set before the event goes out, so a subscriber that asks for
    // JointedRigidbody inside its handler already gets the pressed body.
    void Press(engine::Rigidbody& body) {
        jointed = &body;
        connected.Raise(&body);
    }
    // Mirrors Press: the held body is cleared first, so handlers of the release see nothing held.
    // The event's second argument is always false here.
    void Let(engine::Rigidbody& body) {
        jointed = nullptr;
        released.Raise(&body, false);
    }

    engine::Event<engine::Rigidbody*> connected;
    engine::Event<engine::Rigidbody*, bool> released;
    engine::Rigidbody* jointed = nullptr;
};

// Remote values as texts by key; every other key reads as no value.
class TextRemote final : public Core::Services::RemoteConfig::IRemoteConfigService {
public:
    engine::Task<void> InitializationAwaiter() override { return engine::Task<void>::Completed(); }
    engine::Task<void> Bootstrap() override { return engine::Task<void>::Completed(); }
    // The key is copied into a string because the map is searched by std::string. An absent key
    // gives a default-constructed variant, while a present one gives its text, even when that text
    // is empty.
    Core::Services::RemoteConfig::ParameterVariant GetValue(std::string_view key) override {
        const auto found = values.find(std::string(key));
        return found == values.end() ? Core::Services::RemoteConfig::ParameterVariant()
                                     : Core::Services::RemoteConfig::ParameterVariant(found->second);
    }
    bool HasValue(std::string_view key) override { return values.count(std::string(key)) > 0; }

    std::map<std::string, std::string> values;
};

// Owns the whole test world. Everything is public so that a test can prepare the fakes before
// spawning and inspect them afterwards; the order in which the members are declared matters for
// construction and teardown.
class StreetScene {
public:
    // Serves as both the frame length and the physics step, which is what gives one physics step
    // per frame. Seconds rounds to the nearest whole frame: 1.0 / 0.02 + 0.5 is 50.5, cut to 50
    // frames, and 0.035 / 0.02 + 0.5 is 2.25, cut to 2.
    static constexpr float FRAME = 0.02f;
    static inline const engine::Vector3 RAT_TARGET{-7.0f, 0.0f, 0.5f};
    static inline const engine::Vector3 NEST_DROP{2.5f, 0.0f, 0.5f};

    StreetScene() {
        // A fixed seed makes the random draws repeat from run to run. Changing it, or adding
        // another draw, shifts the outcome of tests that depend on chance.
        engine::Random::InitState(5);
        engine::Time::SetFixedDeltaTime(FRAME);
        Cat::CatStage::LoadPhysicsSettings();
        location->Location.SetValue(GameLocations::LocationType::STREET);
        // The location is given its kind and its objects provider before the container starts, so
        // that services created during the start already find both.
        location->ObjectsProvider = &NewLocation(true);
        // Each fake is bound under its interface while the scene keeps the concrete pointer. Both
        // point to one object, so a value changed by a test is seen by the code under test.
        container->Bind<Core::Services::RemoteConfig::IRemoteConfigService>().FromInstance(
            std::static_pointer_cast<Core::Services::RemoteConfig::IRemoteConfigService>(remote));
        container->Bind<GameLocations::ILocationService>().FromInstance(
            std::static_pointer_cast<GameLocations::ILocationService>(location));
        container->Bind<ObjectsRestore::IObjectsRestoreService>().FromInstance(
            std::static_pointer_cast<ObjectsRestore::IObjectsRestoreService>(restore));
        container->Bind<Core::Services::Saving::ISavingService>().FromInstance(
            std::static_pointer_cast<Core::Services::Saving::ISavingService>(saving));
        container->Bind<Weapons::IWeaponService>().FromInstance(
            std::static_pointer_cast<Weapons::IWeaponService>(weapons));
        container->Bind<Inventory::IInventoryService>().FromInstance(
            std::static_pointer_cast<Inventory::IInventoryService>(bag));
        container->Bind<Cat::PropsInteraction::IRigidbodyConnectorService>().FromInstance(
            std::static_pointer_cast<Cat::PropsInteraction::IRigidbodyConnectorService>(connector));
        // This service is the real one, bound as a single instance under both its own type and its
        // interface.
        container
            ->BindInterfacesAndSelfTo<RatDetectorService::RatDetectorService,
                                      RatDetectorService::IRatDetectorService>()
            .AsSingle();
        container
            ->BindInterfacesAndSelfTo<InputRelated::InputStateService, InputRelated::IInputStateService>()
            .AsSingle();
        container->Install<InteractableObjectsBase::StatableObjectRepositoryInstaller>();
        container->Install<InteractableObjectsBase::InteractableFunctionalityInstaller>();
        container
            ->BindInterfacesAndSelfTo<GameLocations::SavePositionService,
                                      GameLocations::ISavePositionService>()
            .AsSingle();
        // The bindings above come before the start, and the loop is made only afterwards, around
        // the started container.
        container->Start();
        loop = std::make_unique<engine::ContainerLoop>(*container);
    }
    // The loop holds a reference to the container, so it goes first. The container is then
    // disposed explicitly, while the runtime and the assets still exist.
    ~StreetScene() {
        loop.reset();
        container->Dispose();
    }

    // A location root with its objects provider; with points, the rat target and the nest drop point.
    GameLocations::LocationObjectsProvider& NewLocation(bool withPoints) {
        engine::GameObject& root = engine::GameObject::Create("Location");
        auto& provider = root.AddComponent<GameLocations::LocationObjectsProvider>();
        if (withPoints) {
            engine::GameObject& rat = engine::GameObject::Create("RatTargetPoint");
            rat.GetTransform().SetPosition(RAT_TARGET);
            provider.RatTargetPoint = engine::Ref<engine::Transform>(&rat.GetTransform());
            engine::GameObject& nest = engine::GameObject::Create("NestDropPoint");
            nest.GetTransform().SetPosition(NEST_DROP);
            provider.NestDropPoint = engine::Ref<engine::Transform>(&nest.GetTransform());
        }
        return provider;
    }

    // With no container given, the object is injected from the scene's own; passing another one
    // spawns it as part of that container instead.
    engine::GameObject& Spawn(const std::string& key, const engine::Vector3& position = {0, 0, 0},
                              engine::DiContainer* into = nullptr) {
        engine::InstantiateParams params;
        params.position = position;
        return assets.Instantiate(assets.LoadTemplate(key), params, into ? into : container.get());
    }
    // The result is dereferenced unchecked, so the template behind the key must contain a T on its
    // root or among its children.
    template <class T>
    T& SpawnComponent(const std::string& key, const engine::Vector3& position = {0, 0, 0}) {
        return *Spawn(key, position).GetComponentInChildren<T>(true);
    }

    void Frame() { runtime.Frame(FRAME); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }
    // Whole frames covering `seconds`.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / FRAME + 0.5f)); }

    // Resolves the same single instance that is handed out through the interface, so a test sees
    // the state the creatures work with.
    RatDetectorService::RatDetectorService& detector() {
        return *container->Resolve<RatDetectorService::RatDetectorService>();
    }

    // Declared first, so it exists before the constructor creates any game object and is destroyed
    // after all the other members.
    engine::Runtime runtime;
    engine::Assets assets{Cat::Testing::ContentRoot()};
    std::shared_ptr<TextRemote> remote = std::make_shared<TextRemote>();
    std::shared_ptr<Cat::Testing::FakeLocationService> location =
        std::make_shared<Cat::Testing::FakeLocationService>();
    std::shared_ptr<ObjectsRestore::Testing::RecordingRestoreService> restore =
        std::make_shared<ObjectsRestore::Testing::RecordingRestoreService>();
    std::shared_ptr<Core::Services::Saving::Testing::MemorySaving> saving =
        std::make_shared<Core::Services::Saving::Testing::MemorySaving>();
    std::shared_ptr<FakeWeapons> weapons = std::make_shared<FakeWeapons>();
    std::shared_ptr<FakeBag> bag = std::make_shared<FakeBag>();
    std::shared_ptr<FakeConnector> connector = std::make_shared<FakeConnector>();
    std::shared_ptr<engine::DiContainer> container = std::make_shared<engine::DiContainer>();
    std::unique_ptr<engine::ContainerLoop> loop;
};

}  // namespace game::Locations::Street::Testing
