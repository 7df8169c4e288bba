/*
 * Times frames of slingshot aiming, with and without stones in the air. Three quiet services stand
 * in for the cat's animations, its taps and the weapon state, so the container can fill the
 * weapon's dependencies without a cat. The bindings come first, then the template is instantiated
 * with injection before Awake, then a pointer-down opens the gesture that the loop continues with
 * drags. Each iteration tops up the flying stones, sends one drag and runs one frame.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/di/DiContainer.h"
#include "engine/rx/ReactiveProperty.h"
#include "game/Bootstrap/ContentRoot.h"
#include "game/Core/SceneEnvironment/SceneEnvironmentProvider.h"
#include "game/Data/IWeaponService.h"
#include "game/Player/Cat/CatTapProcessor/ICatTapProcessor.h"
#include "game/Player/Cat/Services/ICatAnimationService.h"
#include "game/Utils/ObjectPool/PoolServiceInstaller.h"
#include "game/World/Weapons/SlingshotWeapon/WeaponSlingshot.h"

namespace {

using game::InputRelated::InputData;
using game::InputRelated::InputTriggerType;

// Ignores every animation request, so the cost of a real animator stays out of the measurement.
class QuietAnimations final : public game::Cat::ICatAnimationService {
public:
    const engine::IReadOnlyReactiveProperty<bool>& IsBlockSetAnimation() const override {
        return _blocked.AsReadOnly();
    }
    void SetCatAnimator(engine::Animator&) override {}
    // The task is already complete, so code that awaits it goes on without waiting for an
    // animation.
    engine::Task<> SetCatAnimation(game::Cat::CatAnimation, bool) override {
        return engine::Task<>::Completed();
    }
    void SetCatBodyAnimation(game::Cat::BodyPartType) override {}
    void SetMoveSpeed(float) override {}
    void SetCartMoveSpeed(float) override {}
    void SetCartDirection(float) override {}
    void SetJumpDirection(float) override {}
    void SetJumpTrick(int) override {}
    void SetMoveDirection(bool) override {}
    void SetStopVariant(int) override {}
    void SetStopFromRun(bool) override {}
    void SetCatStretch(float, float) override {}
    void ResetTrigger(game::Cat::CatAnimation) override {}
    void SetBlockState(bool) override {}

private:
    // Stays false for the whole run, since SetBlockState is empty.
    engine::ReactiveProperty<bool> _blocked{false};
};

// Drops hits and resets; the event exists for subscribers, but nothing in this class raises it.
class QuietTaps final : public game::Cat::ICatTapProcessor {
public:
    engine::Event<game::Cat::BodyPartType, bool>& OnHit() override { return _hit; }
    void ProcessHit(game::Cat::BodyPartType) override {}
    void ResetHits() override {}

private:
    engine::Event<game::Cat::BodyPartType, bool> _hit;
};

class QuietWeapons final : public game::Weapons::IWeaponService {
public:
    const engine::IReadOnlyReactiveProperty<bool>& IsWeaponActive() const override {
        return _active.AsReadOnly();
    }

private:
    // Fixed at true, so code that asks this service finds weapon mode on from the first frame.
    engine::ReactiveProperty<bool> _active{true};
};

// One frame of weapon mode with the shipped slingshot: the finger drags (the aim turns, the prediction
// is drawn again, its dashes scroll, the band stretches) while ten stones fly, one shot replacing each
// stone whose lifetime ended.
void BM_Weapons_AimTheSlingshotWithTenStonesInFlight(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::Runtime runtime;
    engine::Time::SetFixedDeltaTime(1.0f / 60.0f);
    // The shipped content is looked up at run time, so the benchmark needs the content folder to
    // be found.
    engine::Assets assets(game::Bootstrap::ContentRoot::Find());
    engine::DiContainer container;
    container.Install<game::Utils::ObjectPool::PoolServiceInstaller>();
    container.Bind<game::Cat::ICatAnimationService>().To<QuietAnimations>().AsSingle();
    container.Bind<game::Cat::ICatTapProcessor>().To<QuietTaps>().AsSingle();
    container.Bind<game::Weapons::IWeaponService>().To<QuietWeapons>().AsSingle();
    // The provider is filled with empty references: this scene has no cameras, light, joint or
    // shaker of its own.
    container.BindInstance(std::make_shared<game::Core::SceneEnvironment::SceneEnvironmentProvider>(
        engine::Ref<engine::Camera>(), engine::Ref<engine::Camera>(), engine::Ref<engine::Light>(),
        engine::Ref<engine::ConfigurableJoint>(), engine::Ref<game::Utils::CameraShake::Shaker>()));
    const auto slingshotTemplate = assets.LoadTemplate("PF_Weapon_Slingshot");
    engine::InstantiateParams params;
    params.position = engine::Vector3(0, 1.2f, -3);
    // Injection has to happen before Awake, so that the components find their services there. The
    // lambda holds the container by reference, which outlives the Instantiate call.
    params.beforeAwake = [&container](engine::GameObject& root) { container.InjectInstance(root); };
    engine::GameObject& object = assets.Instantiate(slingshotTemplate, params);
    auto& weapon = *object.GetComponent<game::Weapons::SlingshotWeapon::WeaponSlingshot>();
    runtime.Frame(1.0f / 60.0f);
    // The press comes before the loop because the iterations send nothing but drags.
    weapon.HandleInput(InputData(InputTriggerType::PointerDown, {0, 0, 0}, nullptr));
    // Counts the active objects of the bullet pool; inactive instances are stones waiting for
    // reuse.
    auto flying = [&weapon] {
        int count = 0;
        for (engine::GameObject* stone : weapon.Shoot().BulletsPool()->Instances()) {
            count += stone->ActiveSelf() ? 1 : 0;
        }
        return count;
    };
    const int stones = static_cast<int>(state.range(0));
    int step = 0;
    for (auto _ : state) {
        // Tops the count up to the argument, which relies on each shot leaving one more active
        // stone. The first iteration fires the whole set, later ones replace those that ended.
        // With an argument of 0 the body does not run, and aiming alone is measured.
        while (flying() < stones) {
            weapon.Shoot().Shoot();
        }
        // A triangle wave of 40 steps: y is 0 at step 0, 0.2 at step 10, 0.4 at step 20 and 0.2
        // again at step 30. With x cycling through seven values, the aim differs from one frame to
        // the next, so the prediction has new input.
        const float y = 0.02f * static_cast<float>(step % 40 < 20 ? step % 20 : 20 - step % 20);
        weapon.HandleInput(
            InputData(InputTriggerType::Drag, {0.01f * static_cast<float>(step % 7), y, 0}, nullptr));
        runtime.Frame(1.0f / 60.0f);
        ++step;
    }
    // Both counters are taken after the last frame: the stones still active and the length of the
    // drawn trajectory.
    state.counters["flying"] = flying();
    state.counters["points"] = weapon.Fire().Trajectory().Length();
}
// The run with 0 is the baseline; its difference from the run with 10 is the cost of the stones.
BENCHMARK(BM_Weapons_AimTheSlingshotWithTenStonesInFlight)->Arg(10)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
