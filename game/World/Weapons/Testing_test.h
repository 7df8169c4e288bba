/*
 * WeaponWorld ties the parts together: it writes templates to a temporary folder, maps weapon
 * kinds to them and owns the fakes. A test first adjusts the fakes or the config, then calls Start
 * to build the service, and after that raises events and runs frames. The service makes its
 * weapons itself, so they report to one static record that the test reads and that each new
 * WeaponWorld clears. The fakes keep their events and values public, so a test can raise or change
 * them directly.
 */
#pragma once

// The weapon service on its own for tests: fakes of the inventory's weapon slot, the locations with a
// front wall, the needs and the remote values, and a recording weapon template in a temporary content
// folder. Included by tests only.

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/di/Uses.h"
#include "engine/render/Camera.h"
#include "game/Care/Properties/EnergyProperty.h"
#include "game/Care/Properties/IPropertiesProvider.h"
#include "game/Care/Properties/MoodProperty.h"
#include "game/Care/Properties/SatietyProperty.h"
#include "game/Care/Properties/ToiletProperty.h"
#include "game/Care/Properties/WashingProperty.h"
#include "game/Player/InputRelated/InputStateService.h"
#include "game/Utils/Testing/TempDir.h"
#include "game/World/GameLocations/ILocationService.h"
#include "game/World/GameLocations/LocationObjectsProvider.h"
#include "game/World/Inventory/IInventoryService.h"
#include "game/World/Weapons/WeaponService.h"

namespace game::Weapons::Testing {

using InteractableObjectsBase::ObjectType;
namespace Needs = game::Properties;

// Records what weapon mode asks of the weapon objects it makes.
struct WeaponRecord {
    // Goes up in Awake and down in OnDestroy, so it is the number of weapons existing now, not the
    // number ever made.
    int alive = 0;
    int shots = 0;
    std::vector<InputRelated::InputData> inputs;
};
// The static inside an inline function is one object for the whole program. It outlives a test, so
// its counts carry over until they are reset.
inline WeaponRecord& Record() {
    static WeaponRecord record;
    return record;
}

class RecordingWeapon final : public WeaponVisual {
public:
    ENGINE_COMPONENT(RecordingWeapon)
    std::unique_ptr<engine::Component> NewInstance() const override {
        // Gives a fresh component of the same type, without copying anything from this one.
        return std::make_unique<RecordingWeapon>();
    }
    void Awake() override { ++Record().alive; }
    void OnDestroy() override { --Record().alive; }
    void Execute() override { ++Record().shots; }
    // Each input is stored as a copy in order of arrival, so a test can look at it after the call
    // has ended.
    void HandleInput(const InputRelated::InputData& data) override { Record().inputs.push_back(data); }
};

// The weapon slot: a select raises the kind, the bullets run down to a deselect.
class FakeInventory final : public Inventory::IInventoryService, public Inventory::IInventoryRepository {
public:
    // One object plays both the service and its repository, so events and bullets are found in one
    // place.
    IInventoryRepository& Repository() override { return *this; }
    Inventory::InventoryModel& GetInventoryModel() override { return model; }
    engine::Event<const Inventory::InventoryModel&>& OnModelChanged() override { return changed; }
    engine::Event<ObjectType>& SelectWeapon() override { return select; }
    engine::Event<>& DeselectWeapon() override { return deselect; }
    void ExecuteDeselectWeapon() override { deselect.Raise(); }
    void ExecuteDecreaseWeaponBullets() override {
        // Starting from 10, the tenth call reaches 0 and raises the deselect. Later calls raise it
        // again unless a test sets bullets anew.
        if (--bullets <= 0) {
            deselect.Raise();
        }
    }
    void GetItemFromInventory(int) override {}
    void DeleteItemFromInventory(int) override {}
    void CreateCoal() override {}
    void HandleItemReleased(const Inventory::ViewStatus&, bool) override {}
    int TryFindIndexOfItem(const Inventory::ICollectable&) const override { return -1; }

    Inventory::InventoryModel model;
    engine::Event<const Inventory::InventoryModel&> changed;
    engine::Event<ObjectType> select;
    engine::Event<> deselect;
    int bullets = 10;
};

// A location whose objects provider the test replaces.
class FakeLocations final : public GameLocations::ILocationService {
public:
    engine::Event<GameLocations::LocationLoadingPlace>& LocationLoaded() override { return loaded; }
    engine::Event<GameLocations::LocationSwitchData>& LocationLoadingStarted() override { return started; }
    const engine::IReadOnlyReactiveProperty<GameLocations::LocationType>& CurrentLocation() const override {
        return location.AsReadOnly();
    }
    bool CanBeChanged() const override { return true; }
    void SetCanBeChanged(bool) override {}
    // Completes at once without changing the location or raising an event; a test does both itself
    // through the public members.
    engine::Task<void> LoadLocation(GameLocations::LocationType, GameLocations::LocationLoadingPlace,
                                    bool) override {
        return engine::Task<void>::Completed();
    }
    engine::Transform* GetLocationTransform() const override { return nullptr; }
    // Looks the reference up on each call, so a provider put in by NewLocation is seen from the
    // next call on.
    GameLocations::LocationObjectsProvider* CurrentObjectsProvider() const override { return provider.Get(); }
    const GameLocations::ConnectorBorderData& BorderData() const override { return borders; }
    GameLocations::LocationType PreviousLocation() const override {
        return GameLocations::LocationType::NONE;
    }

    engine::Event<GameLocations::LocationLoadingPlace> loaded;
    engine::Event<GameLocations::LocationSwitchData> started;
    engine::ReactiveProperty<GameLocations::LocationType> location{GameLocations::LocationType::STREET};
    engine::Ref<GameLocations::LocationObjectsProvider> provider;
    GameLocations::ConnectorBorderData borders{};
};

class FakeNeeds final : public Needs::IPropertiesProvider {
public:
    // All five needs start at 0.5, so a change in either direction shows.
    FakeNeeds() {
        needs.Add(std::make_shared<Needs::MoodProperty>(0.5f))
            .Add(std::make_shared<Needs::SatietyProperty>(0.5f))
            .Add(std::make_shared<Needs::EnergyProperty>(0.5f))
            .Add(std::make_shared<Needs::WashingProperty>(0.5f))
            .Add(std::make_shared<Needs::ToiletProperty>(0.5f));
    }
    std::vector<std::shared_ptr<Needs::IPropertyModifier>>& PropertyModifiers() override { return modifiers; }
    Needs::PropertiesSet& Properties() override { return needs; }
    void Initialize() override {}
    // Level and Set work on the same set that Properties hands out, so a test sees the service's
    // changes and the service sees the test's.
    float Level(Needs::PropertyType type) const { return needs.Get(type)->Level().Value(); }
    void Set(Needs::PropertyType type, float value) const { needs.Get(type)->SetLevel(value); }

    Needs::PropertiesSet needs;
    std::vector<std::shared_ptr<Needs::IPropertyModifier>> modifiers;
};

class FakeRemote final : public Core::Services::RemoteConfig::IRemoteConfigService {
public:
    engine::Task<void> InitializationAwaiter() override { return engine::Task<void>::Completed(); }
    engine::Task<void> Bootstrap() override { return engine::Task<void>::Completed(); }
    Core::Services::RemoteConfig::ParameterVariant GetValue(std::string_view key) override {
        // The map is keyed by std::string and its find takes no string_view, hence the conversion.
        // An unknown key gives a default variant instead of an error, so a test only fills in the
        // values it cares about.
        const auto found = values.find(std::string(key));
        return found == values.end() ? Core::Services::RemoteConfig::ParameterVariant()
                                     : Core::Services::RemoteConfig::ParameterVariant(found->second);
    }
    bool HasValue(std::string_view key) override { return values.count(std::string(key)) > 0; }
    std::map<std::string, std::string> values;
};

// A street with a front wall, a camera, and the weapon service on the fakes. Kinds: Slingshot and Egg
// make a recording weapon, Petard has no settings.
class WeaponWorld {
public:
    // A coarse step of a tenth of a second keeps waits of several seconds down to a few dozen
    // frames.
    static constexpr float FRAME = 0.1f;

    WeaponWorld() {
        // The template below names this component by its type, so the type is registered before
        // any template is loaded.
        engine::ComponentRegistry::Register<RecordingWeapon>();
        // Drops what an earlier test left in the static record.
        Record() = {};
        std::filesystem::create_directories(dir.Path() / "templates");
        std::ofstream(dir.Path() / "templates" / "PF_TestWeapon.json")
            << R"({"name": "PF_TestWeapon", "components": [{"type": "RecordingWeapon"}]})";
        // An object without any component, used for Carrot: the kind has settings and a template,
        // but what is made carries no weapon.
        std::ofstream(dir.Path() / "templates" / "PF_NoWeapon.json") << R"({"name": "PF_NoWeapon"})";
        assets = std::make_unique<engine::Assets>(dir.Path());
        config->_settings = {{ObjectType::Slingshot, engine::TemplateName("PF_TestWeapon")},
                             {ObjectType::Egg, engine::TemplateName("PF_TestWeapon")},
                             {ObjectType::Carrot, engine::TemplateName("PF_NoWeapon")}};
        engine::GameObject& cameraObject = engine::GameObject::Create("Camera");
        cameraObject.GetTransform().SetPosition({2, 2.5f, -7.5f});
        camera = engine::Ref<engine::Camera>(&cameraObject.AddComponent<engine::Camera>());
        environment = std::make_shared<Core::SceneEnvironment::SceneEnvironmentProvider>(
            camera, engine::Ref<engine::Camera>(), engine::Ref<engine::Light>(),
            engine::Ref<engine::ConfigurableJoint>(), engine::Ref<Utils::CameraShake::Shaker>());
        // NewLocation also sets the provider in the fake locations, so a street is current before
        // Start.
        wall = engine::Ref<engine::GameObject>(&NewLocation("Street"));
    }
    // The service exists only after Start. Its lifetime ends first, so that work bound to it is
    // told to stop before the service is disposed.
    ~WeaponWorld() {
        if (service) {
            lifetime->End();
            service->Dispose();
        }
    }

    // A location object with its front wall, made current (not announced).
    engine::GameObject& NewLocation(const std::string& name) {
        engine::GameObject& root = engine::GameObject::Create(name);
        auto& provider = root.AddComponent<GameLocations::LocationObjectsProvider>();
        // The wall is an object of its own, not a child of the location, and is linked only
        // through the provider. The member wall is left alone here: a test that changes location
        // must assign the returned wall to it, or WallShown goes on reporting the old one.
        engine::GameObject& frontWall = engine::GameObject::Create(name + "FrontWall");
        provider.FrontWall = engine::Ref<engine::GameObject>(&frontWall);
        locations->provider = engine::Ref<GameLocations::LocationObjectsProvider>(&provider);
        return frontWall;
    }
    // Kept apart from the constructor so that a test can still change the config, the remote
    // values or the needs before the service is initialized.
    void Start() {
        service = engine::MakeWith<WeaponService>(inventory, input, config, environment, container, locations,
                                                  needs, remote, lifetime);
        service->Initialize();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            runtime.Frame(FRAME);
        }
    }
    // Adding a half before the cut rounds to the nearest frame: 0.26 s gives 2.6 + 0.5 = 3.1, so 3
    // frames. Without it a quotient just below a whole number would lose a frame.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / FRAME + 0.5f)); }
    // A wall that has been destroyed counts as not shown, the same as an inactive one.
    bool WallShown() const { return wall && wall->ActiveSelf(); }
    InputRelated::InputState InputState() const { return input->CurrentInputState().Value(); }

    // Members are destroyed in reverse order, so the runtime goes last and the service, declared
    // at the end, gives up its share first.
    engine::Runtime runtime;
    Utils::Testing::TempDir dir;
    std::unique_ptr<engine::Assets> assets;
    std::shared_ptr<FakeInventory> inventory = std::make_shared<FakeInventory>();
    std::shared_ptr<InputRelated::InputStateService> input =
        std::make_shared<InputRelated::InputStateService>();
    std::shared_ptr<WeaponsConfig> config = std::make_shared<WeaponsConfig>();
    std::shared_ptr<Core::SceneEnvironment::SceneEnvironmentProvider> environment;
    std::shared_ptr<engine::DiContainer> container = std::make_shared<engine::DiContainer>();
    std::shared_ptr<FakeLocations> locations = std::make_shared<FakeLocations>();
    std::shared_ptr<FakeNeeds> needs = std::make_shared<FakeNeeds>();
    std::shared_ptr<FakeRemote> remote = std::make_shared<FakeRemote>();
    std::shared_ptr<engine::Lifetime> lifetime = std::make_shared<engine::Lifetime>();
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::GameObject> wall;
    std::shared_ptr<WeaponService> service;
};

}  // namespace game::Weapons::Testing
