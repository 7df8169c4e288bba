/*
 * Constructing the scene does all the set-up: it builds the stage, binds the services and fakes,
 * starts the container, announces a loaded location and steps frames until the cat has spawned.
 * After that a test acts through the pointer helpers, moves time on with Frame, Frames or Seconds,
 * and reads the outcome from State, transitions or the resolved services. Time stands still
 * between those calls. The fakes are public members shared with the container, so a test can
 * change what the services see while the scene runs. Construction and shutdown both depend on a
 * strict order.
 */
#pragma once

// A game scene with the real cat for the cat's tests: the stage on its test ground, the scene container with
// the cat's installers, fakes of the remote configuration and the location service, and a frame clock of one
// physics step per frame. Included by tests and benchmarks only.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/di/ContainerLoop.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBusInstaller.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rx/ReactiveProperty.h"
#ifndef CATGAME_SOURCE_CONTENT_DIR
#include "game/Bootstrap/ContentRoot.h"
#endif
#include "game/Core/Services/Assets/AssetsService.h"
#include "game/Core/Services/RemoteConfig/IRemoteConfigService.h"
#include "game/Core/Services/Saving/MemorySaving_test.h"
#include "game/Core/Signals/CatLoadedSignal.h"
#include "game/Core/Signals/LocationLoadedSignal.h"
#include "game/Player/Cat/BodyPart.h"
#include "game/Player/Cat/Cat.h"
#include "game/Player/Cat/CatInputProcessor/CatInputProcessor.h"
#include "game/Player/Cat/CatSceneInstaller.h"
#include "game/Player/Cat/CatStateMachine/CatStateMachine.h"
#include "game/Player/Cat/CatStateMachine/States/CatState.h"
#include "game/Player/Cat/CatTapProcessor/CatTapProcessor.h"
#include "game/Player/Cat/Services/CatAnimationService.h"
#include "game/Player/Cat/Services/SpawnCatService.h"
#include "game/Player/Cat/StandIns/CatStage.h"
#include "game/Player/Cat/Testing/TestGround.h"
#include "game/Player/InterestZones/InterestZoneServicesInstaller.h"
#include "game/World/CatFinderService/CatFinderServiceInstaller.h"
#include "game/World/GameLocations/ILocationService.h"
#include "game/World/GameLocations/PathService.h"
#include "game/World/GameLocations/SavePositionService.h"
#include "game/World/InteractableObjectsBase/InteractableFunctionalityInstaller.h"
#include "game/World/ObjectsRestore/RecordingRestoreService_test.h"

namespace game::Cat::Testing {

// The content folder: the source tree's, as the build defines it for tests; elsewhere (the benchmarks)
// found as catgame finds it, beside the executable, then in the source tree the build was made from.
inline std::filesystem::path ContentRoot() {
#ifdef CATGAME_SOURCE_CONTENT_DIR
    return CATGAME_SOURCE_CONTENT_DIR;
#else
    return Bootstrap::ContentRoot::Find();
#endif
}

// Remote values by key; every other key reads as no value.
class FakeRemoteConfig final : public Core::Services::RemoteConfig::IRemoteConfigService {
public:
    // Already completed, so code that awaits the configuration has nothing to wait for.
    engine::Task<void> InitializationAwaiter() override { return engine::Task<void>::Completed(); }
    engine::Task<void> Bootstrap() override { return engine::Task<void>::Completed(); }
    Core::Services::RemoteConfig::ParameterVariant GetValue(std::string_view key) override {
        // The map compares std::string keys, so the view is copied into one. Using find instead of
        // operator[] keeps an unknown key from being inserted, which would make HasValue true for
        // it afterwards.
        const auto found = values.find(std::string(key));
        return found == values.end() ? Core::Services::RemoteConfig::ParameterVariant()
                                     : Core::Services::RemoteConfig::ParameterVariant(found->second);
    }
    bool HasValue(std::string_view key) override { return values.count(std::string(key)) > 0; }

    // Values that hold unless the scene's constructor is given others. They can also be changed
    // later, as GetValue reads the map on every call.
    std::map<std::string, std::int32_t> values{{"hitsForKnockdown", 3}, {"hitsCooldown", 5}};
};

// A location service that never goes anywhere by itself: the current location, the flags and the
// events change only when a test sets or fires the public members behind them.
class FakeLocationService final : public GameLocations::ILocationService {
public:
    const engine::IReadOnlyReactiveProperty<GameLocations::LocationType>& CurrentLocation() const override {
        return Location.AsReadOnly();
    }
    // Hands out the member itself, so subscribers are reached when a test fires Loaded.
    engine::Event<GameLocations::LocationLoadingPlace>& LocationLoaded() override { return Loaded; }
    GameLocations::LocationObjectsProvider* CurrentObjectsProvider() const override {
        return ObjectsProvider;
    }
    GameLocations::LocationType PreviousLocation() const override { return Previous; }
    bool CanBeChanged() const override { return ChangeAllowed; }
    void SetCanBeChanged(bool value) override { ChangeAllowed = value; }
    const GameLocations::ConnectorBorderData& BorderData() const override { return Borders; }
    engine::Task<void> LoadLocation(GameLocations::LocationType target, GameLocations::LocationLoadingPlace,
                                    bool) override {
        // The request is only recorded. The current location stays as it is, neither event is
        // fired and ChangeAllowed is not consulted, so a test has to play those effects itself.
        Loads.push_back(target);
        return engine::Task<void>::Completed();
    }
    engine::Event<GameLocations::LocationSwitchData>& LocationLoadingStarted() override {
        return LoadingStarted;
    }
    engine::Transform* GetLocationTransform() const override { return nullptr; }

    // Requested targets in call order, repeats included.
    std::vector<GameLocations::LocationType> Loads;
    engine::ReactiveProperty<GameLocations::LocationType> Location{GameLocations::LocationType::STREET};
    engine::Event<GameLocations::LocationLoadingPlace> Loaded;
    engine::Event<GameLocations::LocationSwitchData> LoadingStarted;
    // Null until a test supplies one, so code under test meets the case of a location without a
    // provider.
    GameLocations::LocationObjectsProvider* ObjectsProvider = nullptr;
    GameLocations::LocationType Previous = GameLocations::LocationType::NONE;
    bool ChangeAllowed = true;
    GameLocations::ConnectorBorderData Borders{GameLocations::LocationType::STREET, -10.0f, 10.0f, 0.0f,
                                               6.0f};
};

class CatTestScene {
public:
    // In seconds, thus 50 frames to a second of scene time.
    static constexpr float FRAME = 0.02f;

    // Takes remote values to lay over the defaults. For example, {"hitsForKnockdown", 1} replaces
    // the 3 and leaves hitsCooldown at 5, while a key not yet in the map is added.
    explicit CatTestScene(std::map<std::string, std::int32_t> remote = {}) {
        // A fixed seed makes the random choices repeat from run to run.
        engine::Random::InitState(11);
        // Must equal the time that Frame passes on; otherwise a frame could hold no physics step
        // or several.
        engine::Time::SetFixedDeltaTime(FRAME);
        // Done before the container starts, so a service that reads its configuration at start
        // already gets these values.
        for (const auto& [key, value] : remote) {
            remoteConfig->values[key] = value;
        }
        // Needs the assets member, which exists by now because members are constructed before this
        // body runs. It comes ahead of the stage so that layer names and collision rules are in
        // place when the first objects appear.
        CatStage::LoadPhysicsSettings();
        stage = CatStage::Build();
        // Props is null when the template could not be loaded; the ground is then placed with no
        // parent.
        PlaceTestGround(stage.Props ? &stage.Props->GetTransform() : nullptr);
        container->Install<engine::SignalBusInstaller>();
        container->DeclareSignal<Core::Signals::LocationLoadedSignal>();
        // Declared as allowed to have no subscriber, since a test may have nobody listening for
        // the cat.
        container->DeclareSignal<Core::Signals::CatLoadedSignal>().OptionalSubscriber();
        container
            ->BindInterfacesAndSelfTo<Core::Services::Assets::AssetsService,
                                      Core::Services::Assets::IAssetsService>()
            .AsSingle();
        // FromInstance binds the objects that the members hold, not fresh ones, so what a test
        // changes or reads on them is what the services use.
        container->Bind<Core::Services::RemoteConfig::IRemoteConfigService>().FromInstance(remoteConfig);
        container->Bind<GameLocations::ILocationService>().FromInstance(location);
        container->Bind<ObjectsRestore::IObjectsRestoreService>().FromInstance(restore);
        container->Install<InteractableObjectsBase::StatableObjectRepositoryInstaller>();
        container->Install<InteractableObjectsBase::InteractableFunctionalityInstaller>();
        container->Install<CatFinderService::CatFinderServiceInstaller>();
        container->BindInterfacesAndSelfTo<GameLocations::PathService, GameLocations::IPathService>()
            .AsSingle();
        container->Bind<Core::Services::Saving::ISavingService>().FromInstance(saving);
        container
            ->BindInterfacesAndSelfTo<GameLocations::SavePositionService,
                                      GameLocations::ISavePositionService>()
            .AsSingle();
        container->Install<CatSceneInstaller>();
        container->Install<InterestZones::InterestZoneServicesInstaller>();
        // Every binding has to be made above this line, so that whatever starts here finds its
        // dependencies.
        container->Start();
        // Made before the first Frame below, so the container's services take part in every frame.
        loop = std::make_unique<engine::ContainerLoop>(*container);
        // Fired by hand, because the fake location service never reports a loaded location.
        container->Resolve<engine::SignalBus>()->Fire(Core::Signals::LocationLoadedSignal{});
        // Gives the spawn at most 20 frames, 0.4 s of scene time, and stops as soon as the cat is
        // there.
        for (int i = 0; i < 20 && !spawn().GetCatAsync().IsCompleted(); ++i) {
            Frame();
        }
        cat = &spawn().GetCat();
        // Subscribed after the spawn, so transitions starts empty and the states entered while
        // spawning are not in it. The callback keeps this, so the scene must stay at its address
        // while the cat lives.
        cat->OnStateChanged().Add([this](const StateChangeData& data) {
            transitions.push_back(std::string(data.CurrentState->StateName()));
        });
    }
    // As the game ends: the runtime's shutdown (its routines unwind, then its objects go) while the
    // services exist, then the container.
    ~CatTestScene() {
        runtime.Shutdown();
        // The loop was built on a reference to the container, so it goes before the container is
        // disposed of.
        loop.reset();
        container->Dispose();
    }

    void Frame() { runtime.Frame(FRAME); }
    // Zero or a negative count does nothing.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }
    // Whole frames covering `seconds`.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / FRAME + 0.5f)); }

    // These accessors resolve on every call and dereference the result, so they are for use after
    // the bindings are made and before the container is disposed of.
    SpawnCatService& spawn() { return *container->Resolve<SpawnCatService>(); }
    CatStateMachine& machine() { return *container->Resolve<CatStateMachine>(); }
    CatAnimationService& animations() { return *container->Resolve<CatAnimationService>(); }
    CatInputProcessor& input() { return *container->Resolve<CatInputProcessor>(); }
    CatTapProcessor& taps() { return *container->Resolve<CatTapProcessor>(); }

    std::string State() const {
        // The cat may have no current state; "none" lets a test compare strings without a null
        // check.
        CatState* state = cat->CurrentState();
        return state ? std::string(state->StateName()) : std::string("none");
    }
    // The cat's body that carries this body part (the first one).
    engine::Rigidbody& BodyOf(BodyPartType part) const {
        for (BodyPart* marker : cat->GetComponentsInChildren<BodyPart>(true)) {
            if (marker->PartType() == part) {
                // The rigidbody is expected on the marker's own object, not on a parent.
                return *marker->GetComponent<engine::Rigidbody>();
            }
        }
        // Throwing ends the test with a clear failure, where a null reference would crash it.
        throw std::logic_error("no body part");
    }
    engine::Vector3 RootBody() const { return cat->CatRootRigidbodyTransform().Position(); }

    // A press on a body part at the root body plus `offset`.
    void Press(BodyPartType part, const engine::Vector3& offset = engine::Vector3::zero) {
        // Position and body are passed separately, so an offset shifts the finger but never
        // changes which body counts as pressed.
        input().PointerDown(RootBody() + offset, &BodyOf(part));
    }
    // One drag step with the finger at the root body plus `offset` (the drag body stays put).
    void DragTo(const engine::Vector3& offset) {
        input().PointerDrag(RootBody() + offset, cat->DragRigidbody().Position());
    }
    // The finger is lifted at the root body, whatever offset the last drag had. Leaving out the
    // argument means that no body is under it.
    void Release(engine::Rigidbody* under = nullptr) { input().PointerUp(RootBody(), under); }
    // A quick tap on a body part.
    void Tap(BodyPartType part) {
        // The frame in between lets the press be processed before the release, which makes the tap
        // 0.02 s long.
        Press(part);
        Frame();
        Release(&BodyOf(part));
    }

    // Members are constructed from here downwards and destroyed in reverse, so the runtime and the
    // assets exist before everything else and outlive it. Moving them below the container would
    // break that.
    engine::Runtime runtime;
    engine::Assets assets{ContentRoot()};
    std::shared_ptr<FakeRemoteConfig> remoteConfig = std::make_shared<FakeRemoteConfig>();
    std::shared_ptr<ObjectsRestore::Testing::RecordingRestoreService> restore =
        std::make_shared<ObjectsRestore::Testing::RecordingRestoreService>();
    std::shared_ptr<FakeLocationService> location = std::make_shared<FakeLocationService>();
    std::shared_ptr<Core::Services::Saving::Testing::MemorySaving> saving =
        std::make_shared<Core::Services::Saving::Testing::MemorySaving>();
    std::shared_ptr<engine::DiContainer> container = std::make_shared<engine::DiContainer>();
    // Empty until the container has started; the constructor creates it.
    std::unique_ptr<engine::ContainerLoop> loop;
    // Plain pointers to objects of the scene, which they do not own; they are not to be used once
    // the runtime has shut down.
    CatStage::Parts stage;
    // Set at the end of the constructor and owned by the scene, like the stage's parts.
    Cat* cat = nullptr;
    // Names of the states entered since construction, oldest first. A test can clear it to look at
    // a single action.
    std::vector<std::string> transitions;
};

}  // namespace game::Cat::Testing
