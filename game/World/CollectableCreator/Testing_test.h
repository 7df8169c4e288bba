/*
 * Builds a small running game for the item tests: shipped content, the real installers and
 * recording fakes for the services around them. World's constructor prepares the engine settings,
 * fills the container, starts it and resolves the services that tests use. Tests then drive time
 * through Frame and Frames and raise player actions on the fake connector.
 */
#pragma once

#include <filesystem>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/di/DiContainer.h"
#include "engine/json/FieldCopier.h"
#include "engine/json/JsonValue.h"
#include "engine/physics/Physics.h"
#include "game/Player/Cat/PropsInteraction/IRigidbodyConnectorService.h"
#include "game/World/CollectableCreator/CollectableFactories.h"
#include "game/World/CollectableCreator/CollectableFactoryInstaller.h"
#include "game/World/GameLocations/ISavePositionService.h"
#include "game/World/InteractableObjectsBase/IEffectAppliersService.h"
#include "game/World/InteractableObjectsBase/IStateApplierService.h"
#include "game/World/InteractableObjectsBase/InteractableFunctionalityInstaller.h"
#include "game/World/ObjectsRestore/RecordingRestoreService_test.h"

namespace game::CollectableCreator::Testing {

// Also set as the fixed time step, so frames and physics advance at the same rate and 60 frames
// make one second.
inline constexpr float FRAME = 1.0f / 60.0f;

// Raises the pick-ups and releases a test asks for; notes the bodies jointed without a press.
class FakeConnector final : public Cat::PropsInteraction::IRigidbodyConnectorService {
public:
    // Hands out the public event below, so a test that raises that member reaches everyone who
    // subscribed through the interface.
    engine::Event<engine::Rigidbody*>& BodyConnected() override { return connected; }
    engine::Event<engine::Rigidbody*, bool>& BodyReleased() override { return released; }
    void SetJointedRigidbody(engine::Rigidbody* body) override { jointed = body; }
    // Notes the body in both places: the single field holds the latest body of either kind, while
    // the list keeps each customizable one in order.
    void SetJointedCustomizable(engine::Rigidbody* body) override {
        jointed = body;
        customJointed.push_back(body);
    }
    void HandleInput(const InputRelated::InputData&) override {}
    void ForceRelease(engine::Rigidbody*) override {}
    engine::Rigidbody* JointedRigidbody() const override { return jointed; }
    engine::Vector3 LastPointerPosition() const override { return engine::Vector3::zero; }
    bool IsCatConnected() const override { return false; }

    engine::Event<engine::Rigidbody*> connected;
    engine::Event<engine::Rigidbody*, bool> released;
    engine::Rigidbody* jointed = nullptr;
    std::vector<engine::Rigidbody*> customJointed;
};

// No saved poses: every prop starts where it is made.
class NoSavedPoses final : public GameLocations::ISavePositionService {
public:
    const GameLocations::SavePositionData* GetSavePositionData(const std::string&) const override {
        return nullptr;
    }
    // Keeps only the id, which tells a test that a save happened and in what order, but not with
    // which values.
    void SaveObjectData(const std::string& id, InteractableObjectsBase::ObjectType, const engine::Vector3&,
                        const engine::Vector3&, float, InteractableObjectsBase::StateType,
                        InteractableObjectsBase::EffectType) override {
        saved.push_back(id);
    }
    void RemovePositionAndEulerAngle(const std::string& id) override { removed.push_back(id); }
    std::vector<std::string> FindAllIdForLocation(GameLocations::LocationType) const override { return {}; }
    engine::DateTime LastExitTime() const override { return engine::DateTime::UtcNow(); }
    std::vector<std::string> saved;
    std::vector<std::string> removed;
};

// Reads from the source content even when a world is given another content root, so edits in a
// copied folder do not reach the physics settings.
inline void LoadPhysicsSettings() {
    std::ifstream in(std::string(CATGAME_SOURCE_CONTENT_DIR) + "/configs/PhysicsSettings.json");
    std::stringstream text;
    text << in.rdbuf();
    engine::Physics::LoadSettings(engine::JsonValue::Parse(text.str()));
}

// The shipped props, states, effects and factory configurations in a container with a fake connector.
// `extra` adds bindings before the container starts.
class World {
public:
    // The default type is needed because a template parameter cannot be deduced from a default
    // argument; the captureless lambda converts to that function pointer.
    template <class Extra = void (*)(engine::DiContainer&)>
    explicit World(
        Extra extra = [](engine::DiContainer&) {},
        std::shared_ptr<ObjectsRestore::IObjectsRestoreService> restoreService = nullptr,
        const std::filesystem::path& contentRoot = CATGAME_SOURCE_CONTENT_DIR)
        : assets(contentRoot) {
        engine::FieldCopier::Install();
        engine::Time::SetFixedDeltaTime(FRAME);
        LoadPhysicsSettings();
        // A service passed by the caller replaces the recording one, and the restore member then
        // records nothing.
        container->Bind<ObjectsRestore::IObjectsRestoreService>().FromInstance(
            restoreService ? restoreService
                           : std::shared_ptr<ObjectsRestore::IObjectsRestoreService>(restore));
        container->Bind<Cat::PropsInteraction::IRigidbodyConnectorService>().FromInstance(connector);
        container->Bind<GameLocations::ISavePositionService>().FromInstance(poses);
        container->Install<InteractableObjectsBase::StatableObjectRepositoryInstaller>();
        container->Install<InteractableObjectsBase::InteractableFunctionalityInstaller>();
        // The tables are loaded while this installer is constructed, so the assets member must
        // already exist; it is set in the initializer list.
        container->Install<FactoryConfigsInstaller>();
        container->Install<CollectableFactoryInstaller>();
        // Runs after all installers and before the start, the last point at which a test can add
        // bindings ahead of the eagerly created objects.
        extra(*container);
        container->Start();
        creator = container->Resolve<CollectableItemCreator>();
        states = container->Resolve<InteractableObjectsBase::IStateApplierService>();
        effects = container->Resolve<InteractableObjectsBase::IEffectAppliersService>();
    }
    // Runs before any member is destroyed, so the bound objects are disposed of while the runtime,
    // the assets and the fakes still exist.
    ~World() { container->Dispose(); }

    void Frame() { runtime.Frame(FRAME); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }

    // Members are destroyed in reverse order of declaration, so the runtime goes last, after the
    // assets and the container.
    engine::Runtime runtime;
    engine::Assets assets;
    engine::LogCapture log;
    std::shared_ptr<ObjectsRestore::Testing::RecordingRestoreService> restore =
        std::make_shared<ObjectsRestore::Testing::RecordingRestoreService>();
    std::shared_ptr<FakeConnector> connector = std::make_shared<FakeConnector>();
    std::shared_ptr<NoSavedPoses> poses = std::make_shared<NoSavedPoses>();
    std::shared_ptr<engine::DiContainer> container = std::make_shared<engine::DiContainer>();
    std::shared_ptr<CollectableItemCreator> creator;
    std::shared_ptr<InteractableObjectsBase::IStateApplierService> states;
    std::shared_ptr<InteractableObjectsBase::IEffectAppliersService> effects;
};

}  // namespace game::CollectableCreator::Testing
