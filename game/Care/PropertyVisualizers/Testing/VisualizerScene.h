/*
 * Builds a cat from JSON inside a running engine and container, so that a test can push in a need
 * level or an event and read back which idle the animator shows. The constructor sets the levels,
 * binds the services, starts the container, instantiates the cat and runs one frame, in that
 * order. The service objects are shared between the scene's public members and the container, so
 * what a test does to a member reaches the visualisers. Some reactions happen inside the call that
 * causes them, while others need a further Frame() before Showing() reports them.
 */
#pragma once

// The need visualisers on a small stand-in cat (the real cat animator, a dirt body, stench and flies) with
// the real registry, fakes of the needs, the food screen's command, the pick-up connector and the zone
// collector. For tests and benchmarks only.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorOverrideController.h"
#include "engine/assets/Assets.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/rx/ReactiveCommand.h"
#include "game/Care/FoodSystem/IFoodServices.h"
#include "game/Care/Properties/EnergyProperty.h"
#include "game/Care/Properties/IPropertiesService.h"
#include "game/Care/Properties/MoodProperty.h"
#include "game/Care/Properties/PropertyMinIdleConfig.h"
#include "game/Care/Properties/PropertyVisualizingService.h"
#include "game/Care/Properties/SatietyProperty.h"
#include "game/Care/Properties/ToiletProperty.h"
#include "game/Care/Properties/WashingProperty.h"
#include "game/Care/PropertyVisualizers/CatDirtVisualizer.h"
#include "game/Care/PropertyVisualizers/CatHungryVisualizer.h"
#include "game/Care/PropertyVisualizers/CatMoodVisualizer.h"
#include "game/Care/PropertyVisualizers/CatTiredVisualizer.h"
#include "game/Care/PropertyVisualizers/CatToiletVisualizer.h"
#include "game/Care/PropertyVisualizers/CatWashingVisualizer.h"
#include "game/Hud/UI/UiTesting_test.h"
#include "game/Player/Cat/PropsInteraction/IRigidbodyConnectorService.h"
#include "game/Player/GameStateService/IInteractionZone.h"
#include "game/Player/GameStateService/IInteractionZoneCollector.h"

namespace game::PropertyVisualizers::Testing {

using Properties::PropertyType;

// Keeps real property objects behind an otherwise inert service. Modifiers passed to it are
// dropped, so none of them can move a level between frames and a test's SetLevel value stays put.
class FakeNeedsService final : public Properties::IPropertiesService {
public:
    void ApplyPropertiesModifications(const std::vector<Properties::PropertyModificationData>&,
                                      float) override {}
    // A type without an entry gives null rather than a default need. All five types used by the
    // scene's cat have an entry from the start.
    std::shared_ptr<Properties::IProperty> GetPropertyByType(PropertyType type) override {
        const auto found = needs.find(type);
        return found == needs.end() ? nullptr : found->second;
    }
    std::shared_ptr<engine::Sprite> GetPropertySprite(PropertyType) override { return nullptr; }
    engine::Color GetPropertyColor(PropertyType) override { return engine::Color(); }
    bool RemovePropertyModifier(const std::shared_ptr<Properties::IPropertyModifier>&) override {
        return false;
    }
    std::vector<std::shared_ptr<Properties::IPropertyModifier>> GetPropertyModifiers(
        const std::vector<std::string>&) override {
        return {};
    }

    // Each need starts full at 1, well above the default threshold of 0.2, so a test names just
    // the needs it wants low. The scene changes these same objects in place, which keeps
    // subscriptions to them valid.
    std::map<PropertyType, std::shared_ptr<Properties::IProperty>> needs{
        {PropertyType::Toilet, std::make_shared<Properties::ToiletProperty>(1.0f)},
        {PropertyType::Washing, std::make_shared<Properties::WashingProperty>(1.0f)},
        {PropertyType::Satiety, std::make_shared<Properties::SatietyProperty>(1.0f)},
        {PropertyType::Energy, std::make_shared<Properties::EnergyProperty>(1.0f)},
        {PropertyType::Mood, std::make_shared<Properties::MoodProperty>(1.0f)}};

protected:
    void AddPropertyModifier(std::shared_ptr<Properties::IPropertyModifier>) override {}
    // The false result tells the caller that no time was found, and the DateTime argument is left
    // as it was passed in.
    bool TryGetPropertyTime(std::type_index, bool, engine::DateTime&) override { return false; }
};

// Stands in for the food service with nothing to eat. The part that matters to the idles is
// `opened`, which a test executes with true to open the screen and false to close it.
class ScreenFood final : public FoodSystem::IFoodService {
public:
    engine::Event<FoodSystem::FoodItemType>& FoodRemoved() override { return removed; }
    // Returned by reference, so subscribers attach to the very command a test executes. A copy
    // would leave them listening to something that never fires.
    engine::ReactiveCommand<bool>& IsOpenedScreenCommand() override { return opened; }
    engine::Transform* EatFoodPoint() const override { return nullptr; }
    void SetEatFoodPoint(engine::Transform*) override {}
    void EatFood(FoodSystem::FoodItemType, float, bool) override {}
    int GetFoodItemCount(FoodSystem::FoodItemType) const override { return 0; }
    std::vector<FoodSystem::FoodItemType> GetFindFoodsInWorld() const override { return {}; }
    void CancelEating() override {}
    engine::Event<FoodSystem::FoodItemType> removed;
    engine::ReactiveCommand<bool> opened;
};

// Lets a test raise pick-up and release events by hand. The requests coming in, such as
// ForceRelease, do nothing and raise no event in return.
class PickUps final : public Cat::PropsInteraction::IRigidbodyConnectorService {
public:
    engine::Event<engine::Rigidbody*>& BodyConnected() override { return connected; }
    engine::Event<engine::Rigidbody*, bool>& BodyReleased() override { return released; }
    void SetJointedRigidbody(engine::Rigidbody*) override {}
    void SetJointedCustomizable(engine::Rigidbody*) override {}
    void HandleInput(const InputRelated::InputData&) override {}
    void ForceRelease(engine::Rigidbody*) override {}
    // Stays null even while catConnected is true, so code under test has to learn that the cat is
    // held from IsCatConnected().
    engine::Rigidbody* JointedRigidbody() const override { return nullptr; }
    engine::Vector3 LastPointerPosition() const override { return engine::Vector3::zero; }
    bool IsCatConnected() const override { return catConnected; }
    engine::Event<engine::Rigidbody*> connected;
    engine::Event<engine::Rigidbody*, bool> released;
    // Independent of the events: raising `connected` does not set it. A test sets the flag first
    // and raises the event second, because a handler that runs during the raise reads the flag as
    // it stands then.
    bool catConnected = false;
};

// A zone whose activity is fixed at construction. It raises neither of its events by itself, and
// Exit() does not raise `finished`.
class Zone final : public GameStateService::IInteractionZone {
public:
    explicit Zone(Properties::ActivityType activity) : _activity(activity) {}
    Properties::ActivityType ActivityType() const override { return _activity; }
    engine::Event<IInteractionZone&, std::shared_ptr<GameStateService::InteractionStateArgs>>&
    OnInteractionTriggered() override {
        return triggered;
    }
    engine::Event<IInteractionZone&>& OnInteractionFinished() override { return finished; }
    void Exit() override {}
    engine::Event<IInteractionZone&, std::shared_ptr<GameStateService::InteractionStateArgs>> triggered;
    engine::Event<IInteractionZone&> finished;

private:
    Properties::ActivityType _activity;
};

// Reports whichever zone a test puts in `current`. Registration is ignored, so creating a zone
// does not make it current.
class Zones final : public GameStateService::IInteractionZoneCollector {
public:
    GameStateService::IInteractionZone* CurrentZone() const override { return current; }
    engine::ReactiveCommand<bool>& IsActiveZone() override { return active; }
    void Register(GameStateService::IInteractionZone&) override {}
    void Unregister(GameStateService::IInteractionZone&) override {}
    // Not owned, and null stands for no zone. Set it before executing `active`, since a subscriber
    // may ask for the current zone while the command runs.
    GameStateService::IInteractionZone* current = nullptr;
    engine::ReactiveCommand<bool> active;
};

inline std::filesystem::path VisualizerContentRoot() {
#ifdef CATGAME_SOURCE_CONTENT_DIR
    return CATGAME_SOURCE_CONTENT_DIR;
#else
    // Climbs four levels from this header: Testing, PropertyVisualizers, Care, then game, which
    // gives game/content. Moving the header to another depth changes the result, and so the number
    // of parent_path() calls has to change with it.
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() /
           "content";
#endif
}

// The idle visualisers sit on the root and share the Animator of the child "Animated", which is
// why they compete for one controller. "Dirt" and "Body" are siblings, so switching the Dirt
// object off leaves the renderer it paints active. The particle systems do not play on awake, so
// one that is playing was started by code. The dirt ranges are percentages with gaps between them:
// 30.5 belongs neither to 0-30 nor to 31-60.
inline const char* VISUALIZER_CAT_JSON = R"({
    "name": "Cat",
    "components": [
        {"type": "CatToiletVisualizer", "fields": {"_propertyType": "Toilet", "_animator": {"ref": "Animated", "component": "Animator"},
            "_newIdleAnimation": "Idle_Toilet", "_newIdleActionAnimation": "Idle_Toilet_Action"}},
        {"type": "CatWashingVisualizer", "fields": {"_propertyType": "Washing", "_animator": {"ref": "Animated", "component": "Animator"},
            "_newIdleAnimation": "Idle_Dirty", "_newIdleActionAnimation": "Idle_Dirty_Action"}},
        {"type": "CatHungryVisualizer", "fields": {"_propertyType": "Satiety", "_animator": {"ref": "Animated", "component": "Animator"},
            "_newIdleAnimation": "Idle_Hungry", "_newIdleActionAnimation": "Idle_Hungry_Action"}},
        {"type": "CatTiredVisualizer", "fields": {"_propertyType": "Energy", "_animator": {"ref": "Animated", "component": "Animator"},
            "_newIdleAnimation": "Idle_Tired", "_newIdleActionAnimation": "Idle_Tired_Action",
            "_newWalkAnimation": "Walk_Tired", "_newRunAnimation": "Run_Tired"}},
        {"type": "CatMoodVisualizer", "fields": {"_propertyType": "Mood", "_animator": {"ref": "Animated", "component": "Animator"},
            "_newIdleAnimation": "Idle_Sad", "_newIdleActionAnimation": "Idle_Sad_Action"}}
    ],
    "children": [
        {"name": "Animated", "components": [{"type": "Animator", "fields": {"_controller": "CatAnimator"}}]},
        {"name": "Dirt", "components": [{"type": "CatDirtVisualizer", "fields": {
            "_propertyType": "Washing",
            "_renderers": [{"ref": "Body", "component": "MeshRenderer"}],
            "_dirtSet": [{"Level": 1, "DirtTexture": "dirtMask1"}, {"Level": 2, "DirtTexture": "dirtMask2"},
                         {"Level": 3, "DirtTexture": "dirtMask3"}],
            "_dirtLevelRangeSet": [{"Level": 3, "ValueRange": {"x": 0, "y": 30}}, {"Level": 2, "ValueRange": {"x": 31, "y": 60}},
                                   {"Level": 1, "ValueRange": {"x": 61, "y": 100}}],
            "_stenchParticle": {"ref": "Stench", "component": "ParticleSystem"},
            "_flyParticle": {"ref": "Flies", "component": "ParticleSystem"},
            "_fles": {"ref": "Flies/Swarm", "component": "ParticleSystem"}}}]},
        {"name": "Body", "components": [{"type": "MeshFilter", "fields": {"_mesh": "Cube"}},
                                        {"type": "MeshRenderer", "fields": {"_shader": "Dirt"}}]},
        {"name": "Stench", "components": [{"type": "ParticleSystem", "fields": {"_playOnAwake": false, "_loop": true}}]},
        {"name": "Flies", "components": [{"type": "ParticleSystem", "fields": {"_playOnAwake": false, "_loop": true, "_rateOverTime": 0}}],
         "children": [{"name": "Swarm", "components": [{"type": "ParticleSystem", "fields": {"_playOnAwake": false, "_loop": true, "_maxParticles": 0}}]}]}
    ]
})";

// Owns everything a test needs for one cat. Members are destroyed in reverse order of declaration,
// so the runtime and the assets, declared first, outlast the services and the container that are
// used with them.
class VisualizerScene {
public:
    // At this step 30 frames make half a second, which is the delay of the idle action.
    static constexpr float FRAME = 1.0f / 60.0f;

    // Every need at `levels` (1 when not given), thresholds from `thresholds`.
    explicit VisualizerScene(std::map<PropertyType, float> levels = {},
                             std::vector<Properties::PropertyMinIdleData> thresholds = DefaultThresholds()) {
        // Levels go in before the cat exists, so the visualisers meet them when they start and not
        // as a later change. A type missing from the map makes at() throw.
        for (const auto& [type, level] : levels) {
            needs->needs.at(type)->SetLevel(level);
        }
        // All bindings come before the cat is instantiated, because its components take their
        // services from this container. A service left unbound here would not be there for them to
        // find.
        container->Bind<Properties::IPropertiesService>().FromInstance(needs);
        container->Bind<Properties::IPropertyVisualizingService>().FromInstance(registry);
        container->Bind<FoodSystem::IFoodService>().FromInstance(food);
        container->Bind<Properties::PropertyMinIdleConfig>().FromInstance(
            std::make_shared<Properties::PropertyMinIdleConfig>(std::move(thresholds)));
        container->Bind<Cat::PropsInteraction::IRigidbodyConnectorService>().FromInstance(pickUps);
        container->Bind<GameStateService::IInteractionZoneCollector>().FromInstance(zones);
        container->Start();
        _template = UI::Testing::TemplateFromJson("VisualizerCat", VISUALIZER_CAT_JSON);
        cat = &UI::Testing::InstantiateInto(*_template, *container);
        // Gives the new components their first frame, so a test can check the shown idle straight
        // after construction. Tests that count time must include this frame.
        Frame();
    }
    // Runs before any member is destroyed, so whatever the container disposes of can still use the
    // runtime, the assets and the fakes.
    ~VisualizerScene() { container->Dispose(); }

    // One equal threshold for each need, so that priority and not the threshold decides between
    // two low needs. Keep Mood last: a test drops its entry with pop_back().
    static std::vector<Properties::PropertyMinIdleData> DefaultThresholds() {
        return {{PropertyType::Toilet, 0.2f},
                {PropertyType::Washing, 0.2f},
                {PropertyType::Satiety, 0.2f},
                {PropertyType::Energy, 0.2f},
                {PropertyType::Mood, 0.2f}};
    }

    void Frame() { runtime.Frame(FRAME); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }
    // Runs no frame itself. A need that rises above its threshold brings back the base idle within
    // this call, but the next low need takes over only after a following Frame().
    void Set(PropertyType type, float level) { needs->needs.at(type)->SetLevel(level); }
    template <class T>
    T& Get() {
        // The result is dereferenced without a check, so T must be a component that the JSON puts
        // on the cat or on one of its children.
        return *cat->GetComponentInChildren<T>(true);
    }
    engine::Animator& Animator() {
        return *cat->GetTransform().Find("Animated")->GetGameObject().GetComponent<engine::Animator>();
    }
    // The visualiser whose idle is on the animator, or null for the base idle.
    IdleVisualizer* Showing() {
        const auto& controller = Animator().GetRuntimeAnimatorController();
        for (IdleVisualizer* visualizer : cat->GetComponents<IdleVisualizer>()) {
            // Compares identity, not clips: each visualiser holds its own override object. The
            // test for a null controller comes first because a visualiser that has no override yet
            // also holds null, and the two would otherwise match.
            if (controller && controller == std::static_pointer_cast<const engine::RuntimeAnimatorController>(
                                                visualizer->NewIdleController())) {
                return visualizer;
            }
        }
        // Null covers any controller that is not one of the overrides, an absent one included. To
        // prove that the base idle is on, compare the animator's controller with BaseController()
        // as well.
        return nullptr;
    }

    engine::Runtime runtime;
    engine::Assets assets{VisualizerContentRoot()};
    std::shared_ptr<FakeNeedsService> needs = std::make_shared<FakeNeedsService>();
    std::shared_ptr<Properties::PropertyVisualizingService> registry =
        std::make_shared<Properties::PropertyVisualizingService>();
    std::shared_ptr<ScreenFood> food = std::make_shared<ScreenFood>();
    std::shared_ptr<PickUps> pickUps = std::make_shared<PickUps>();
    std::shared_ptr<Zones> zones = std::make_shared<Zones>();
    std::shared_ptr<engine::DiContainer> container = std::make_shared<engine::DiContainer>();
    // A plain pointer that the scene does not own. Once a test has destroyed the cat and run a
    // frame, Get, Animator and Showing must not be called, since they all go through it.
    engine::GameObject* cat = nullptr;

private:
    std::shared_ptr<engine::Template> _template;
};

}  // namespace game::PropertyVisualizers::Testing
