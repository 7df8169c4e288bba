#pragma once

// The street's props on their shipped templates over fakes: the location with its cart limits, the cat's
// animations, the finger's connector, weapon mode, saves in memory and a restore service that keeps what
// it is given. Included by tests only.

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/TaskCompletionSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/di/DiContainer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/rx/ReactiveProperty.h"
#include "game/Core/Services/Saving/MemorySaving_test.h"
#include "game/Data/IWeaponService.h"
#include "game/Player/CameraRelated/Services/IZoomCameraService.h"
#include "game/Player/Cat/PropsInteraction/IRigidbodyConnectorService.h"
#include "game/Player/Cat/Services/ICatAnimationService.h"
#include "game/Player/Cat/Services/ISpawnCatService.h"
#include "game/Player/CatInteractionService/ICatInteractionService.h"
#include "game/World/CatInteractableObjectsBase/PlaceFakes_test.h"
#include "game/World/GameLocations/FakeLocationService_test.h"
#include "game/World/GameLocations/LocationObjectsProvider.h"
#include "game/World/GameLocations/SavePositionService.h"
#include "game/World/InteractableObjectsBase/IObjectsRestoreService.h"
#include "game/World/InteractableObjectsBase/Testing_test.h"
#include "game/World/Weapons/Testing_test.h"

namespace game::Locations::Street::Props::Testing {

// Never holds a body: input and joint calls are ignored, and the getters always report nothing
// connected. A prop learns of a grab or a release only when the test raises one of the two public
// events itself.
class FakeConnector final : public Cat::PropsInteraction::IRigidbodyConnectorService {
public:
    engine::Event<engine::Rigidbody*>& BodyConnected() override { return connected; }
    engine::Event<engine::Rigidbody*, bool>& BodyReleased() override { return released; }
    void SetJointedRigidbody(engine::Rigidbody*) override {}
    void SetJointedCustomizable(engine::Rigidbody*) override {}
    void HandleInput(const InputRelated::InputData&) override {}
    void ForceRelease(engine::Rigidbody*) override {}
    engine::Rigidbody* JointedRigidbody() const override { return nullptr; }
    engine::Vector3 LastPointerPosition() const override { return {}; }
    bool IsCatConnected() const override { return false; }

    engine::Event<engine::Rigidbody*> connected;
    engine::Event<engine::Rigidbody*, bool> released;
};

class FakeWeapons final : public Weapons::IWeaponService {
public:
    const engine::IReadOnlyReactiveProperty<bool>& IsWeaponActive() const override {
        return active.AsReadOnly();
    }
    // Weapon mode starts off; a test changes this property and the props see it through the
    // read-only view.
    engine::ReactiveProperty<bool> active{false};
};

// Keeps the cart's speed and direction as the cat's animator would get them.
class CartAnimations final : public Cat::ICatAnimationService {
public:
    const engine::IReadOnlyReactiveProperty<bool>& IsBlockSetAnimation() const override {
        return _blocked.AsReadOnly();
    }
    void SetCatAnimator(engine::Animator&) override {}
    // Returns a finished task, so code that awaits an animation goes on without waiting for one.
    engine::Task<> SetCatAnimation(Cat::CatAnimation, bool) override { return engine::Task<>::Completed(); }
    void SetCatBodyAnimation(Cat::BodyPartType) override {}
    void SetMoveSpeed(float) override {}
    void SetCartMoveSpeed(float speed) override { cartSpeed = speed; }
    void SetCartDirection(float direction) override { cartDirection = direction; }
    void SetJumpDirection(float) override {}
    void SetJumpTrick(int) override {}
    void SetMoveDirection(bool) override {}
    void SetStopVariant(int) override {}
    void SetStopFromRun(bool) override {}
    void SetCatStretch(float, float) override {}
    void ResetTrigger(Cat::CatAnimation) override {}
    void SetBlockState(bool) override {}

    // Both stay at -1 until the first call, so a speed of 0 that was really sent can be told from
    // no call. A direction of -1 would look the same as none sent.
    float cartSpeed = -1;
    float cartDirection = -1;

private:
    // Stays false throughout, since SetBlockState does not write to it.
    engine::ReactiveProperty<bool> _blocked{false};
};

// Every registration with its id, kind and update type.
class KeepingRestore final : public ObjectsRestore::IObjectsRestoreService {
public:
    // No object is ever reported as being processed, even one that is already in the list below.
    bool ItemProcessing(const std::string&) const override { return false; }
    void ProcessObject(const ObjectsRestore::ObjectProcessingData& data) override {
        processed.push_back(data);
    }
    // The float is dropped here, so a test can check through the list that the id was registered
    // but not which value came with it.
    void ProcessObject(const std::string& id, float) override { processed.push_back({id}); }
    void ProcessObject(const std::string& id) override { processed.push_back({id}); }
    // Restoring does nothing and reports failure; entries in the list are not removed by it.
    bool TryRestoreObject(const std::string&) override { return false; }
    void TryRestoreObjects() override {}
    void ForceRestoreObject(const std::string&) override {}
    void ForceUpdateObjectProcessing(const ObjectsRestore::ObjectProcessingData&) override {}

    // In call order and with duplicates kept, so a prop registered twice shows up as two entries.
    // Forced updates are not added.
    std::vector<ObjectsRestore::ObjectProcessingData> processed;
};

// What the cat's places on the cart and the bin are given, where no cat takes part: a cat that never
// comes, interactions that are only counted, a camera that stays and a collector that only keeps zones.
class NoCat final : public Cat::ISpawnCatService {
public:
    // There is no cat to return a reference to, so a prop that asks for one directly fails the
    // test with a clear message.
    Cat::Cat& GetCat() override { throw std::logic_error("no cat in the street props' tests"); }
    // The wait stays open until something completes the source below, which nothing in the fixture
    // does. The token is ignored, so cancelling it does not end this task.
    engine::Task<Cat::Cat*> GetCatAsync(engine::CancellationToken) override { return pending.GetTask(); }
    engine::TaskCompletionSource<Cat::Cat*> pending;
};

class CountedInteractions final : public CatInteractionService::ICatInteractionService {
public:
    engine::Event<>& CatInteracted() override { return interacted; }
    // The factory is not called: the request is only counted, and the caller gets a finished task
    // as if the interaction had already ended.
    engine::Task<> InteractAsync(Factory, CatInteractionService::InteractionArguments) override {
        ++started;
        return engine::Task<>::Completed();
    }
    // Counts calls, not interactions really stopped, so it can exceed the number started.
    void CancelInteraction() override { ++cancelled; }
    engine::Event<> interacted;
    int started = 0;
    int cancelled = 0;
};

// Zooming and returning finish at once whatever duration is passed, so awaiting code is not held
// up and no camera has to exist.
class StillCamera final : public CameraRelated::Services::IZoomCameraService {
public:
    engine::Task<> Zoom(const engine::Vector3&, float, engine::Ease, bool,
                        engine::CancellationToken) override {
        return engine::Task<>::Completed();
    }
    engine::Task<> Zoom(engine::Transform&, float, engine::Ease, bool, engine::CancellationToken) override {
        return engine::Task<>::Completed();
    }
    void SetTargetTransform(engine::Transform&, const engine::Vector3&) override {}
    engine::Task<> Return(float, engine::Ease, bool, engine::CancellationToken) override {
        return engine::Task<>::Completed();
    }
    engine::Task<> Return(float, const engine::Vector3&, engine::Ease, bool,
                          engine::CancellationToken) override {
        return engine::Task<>::Completed();
    }
};

class StreetProps {
public:
    // The limits are x positions in world units. The fields are initialised before this body runs,
    // so the world already exists when the first object is created.
    explicit StreetProps(float leftLimit = -8, float rightLimit = 8) {
        engine::GameObject& ground = engine::GameObject::Create("Pavement");
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        // With a collider of unit size, a centre at y = -0.5 and a height of 1 put the top of the
        // pavement at y = 0. It then runs from x = -20 to 20, well past the default limits of -8
        // and 8.
        ground.GetTransform().SetLocalScale({40, 1, 10});
        ground.AddComponent<engine::BoxCollider>();
        engine::GameObject& location = engine::GameObject::Create("Street");
        auto& provider = location.AddComponent<GameLocations::LocationObjectsProvider>();
        engine::GameObject& left = engine::GameObject::Create("CartLeftLimitPoint");
        engine::GameObject& right = engine::GameObject::Create("CartRightLimitPoint");
        left.GetTransform().SetPosition({leftLimit, 0, 0});
        right.GetTransform().SetPosition({rightLimit, 0, 0});
        // The limits are given as transforms, so the points have to be placed in the scene rather
        // than passed as numbers.
        provider.CartLeftLimitPoint = &left.GetTransform();
        provider.CartRightLimitPoint = &right.GetTransform();
        // Filled in before the container starts, so the limits are in place for whatever asks the
        // location service for them.
        locations->provider = &provider;

        // The cast hands the container the interface while the field keeps the concrete type. Both
        // share one object, which is why a test can look into what the props are using.
        street->Bind<GameLocations::ILocationService>().FromInstance(
            std::static_pointer_cast<GameLocations::ILocationService>(locations));
        street->Bind<Cat::ICatAnimationService>().FromInstance(
            std::static_pointer_cast<Cat::ICatAnimationService>(animations));
        street->Bind<Cat::PropsInteraction::IRigidbodyConnectorService>().FromInstance(
            std::static_pointer_cast<Cat::PropsInteraction::IRigidbodyConnectorService>(connector));
        street->Bind<Weapons::IWeaponService>().FromInstance(
            std::static_pointer_cast<Weapons::IWeaponService>(weapons));
        street->Bind<Core::Services::Saving::ISavingService>().FromInstance(
            std::static_pointer_cast<Core::Services::Saving::ISavingService>(saving));
        street->Bind<Inventory::IInventoryService>().FromInstance(
            std::static_pointer_cast<Inventory::IInventoryService>(inventory));
        // Unlike its neighbours, this service is built by the container instead of being made
        // beforehand. AsSingle gives the props one shared instance.
        street->Bind<GameLocations::ISavePositionService>()
            .To<GameLocations::SavePositionService>()
            .AsSingle();
        street->Bind<ObjectsRestore::IObjectsRestoreService>().FromInstance(
            std::static_pointer_cast<ObjectsRestore::IObjectsRestoreService>(restore));
        street->Bind<InputRelated::IInputStateService>().FromInstance(
            std::static_pointer_cast<InputRelated::IInputStateService>(input));
        street->Bind<Properties::IPropertyActivityService>().FromInstance(
            std::make_shared<CatInteractableObjectsBase::Testing::FakeActivity>());
        street->Bind<Cat::ISpawnCatService>().FromInstance(std::make_shared<NoCat>());
        street->Bind<CatInteractionService::ICatInteractionService>().FromInstance(interactions);
        street->Bind<CameraRelated::Services::IZoomCameraService>().FromInstance(
            std::make_shared<StillCamera>());
        street->Bind<GameStateService::IInteractionZoneCollector>().FromInstance(
            std::make_shared<CatInteractableObjectsBase::Testing::RecordingCollector>());
        // Comes last, once all the bindings above are in place.
        street->Start();
    }

    // A shipped template, injected from the street's container.
    engine::GameObject& Spawn(const std::string& key, const engine::Vector3& position = {}) {
        engine::InstantiateParams params;
        params.position = position;
        // Injection has to happen before the components awake, because their start-up code may
        // already use the services.
        params.beforeAwake = [this](engine::GameObject& root) { street->InjectInstance(root); };
        return engine::Instantiate(world.assets.LoadTemplate(key)->Root(), params);
    }
    template <class T>
    T& SpawnComponent(const std::string& key, const engine::Vector3& position = {}) {
        // The template must carry a T on its root or below it, as the pointer found is
        // dereferenced directly.
        return *Spawn(key, position).GetComponentInChildren<T>(true);
    }
    void Frame() { world.Frame(); }
    void Frames(int count) { world.Frames(count); }
    // Turns seconds into frames at 60 per second; the added 0.5 rounds to the nearest frame
    // instead of cutting off. For example, 0.11 s gives 6.6 + 0.5 = 7.1, so 7 frames, while 0.105
    // s gives 6.3 + 0.5 = 6.8, so 6.
    void Seconds(float seconds) { world.Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // Must stay the first field: the container below is created from it. Fields are destroyed in
    // reverse order, so the world also outlives the fixture's own references to the services.
    InteractableObjectsBase::Testing::World world;
    // A child container, so the street's bindings are added here and not to the world's own
    // container.
    std::shared_ptr<engine::DiContainer> street = world.container->CreateChild();
    std::shared_ptr<GameLocations::Testing::FakeLocationService> locations =
        std::make_shared<GameLocations::Testing::FakeLocationService>();
    std::shared_ptr<CartAnimations> animations = std::make_shared<CartAnimations>();
    std::shared_ptr<FakeConnector> connector = std::make_shared<FakeConnector>();
    std::shared_ptr<FakeWeapons> weapons = std::make_shared<FakeWeapons>();
    std::shared_ptr<Core::Services::Saving::Testing::MemorySaving> saving =
        std::make_shared<Core::Services::Saving::Testing::MemorySaving>();
    std::shared_ptr<Weapons::Testing::FakeInventory> inventory =
        std::make_shared<Weapons::Testing::FakeInventory>();
    std::shared_ptr<InputRelated::InputStateService> input =
        std::make_shared<InputRelated::InputStateService>();
    std::shared_ptr<KeepingRestore> restore = std::make_shared<KeepingRestore>();
    std::shared_ptr<CountedInteractions> interactions = std::make_shared<CountedInteractions>();
};

}  // namespace game::Locations::Street::Props::Testing
