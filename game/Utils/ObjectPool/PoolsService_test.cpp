/*
 * Tests PoolsService as bound by its installer, in a container that also supplies a config for
 * injection. Time passes only through frames, so RunSeconds steps the runtime past or just short
 * of the ten-second release delay. The tests then check the pool count, the holder and the
 * instances, using Ref where an object may have been destroyed meanwhile.
 */
#include "game/Utils/ObjectPool/PoolsService.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/di/ComponentInjector.h"
#include "engine/di/DiContainer.h"
#include "engine/di/Uses.h"
#include "game/Utils/ObjectPool/PoolServiceInstaller.h"

namespace game::Utils::ObjectPool {
namespace {

struct EffectsConfig {
    int Strength = 7;
};

class Projectile final : public engine::Uses<EffectsConfig>, public engine::Component {
public:
    ENGINE_COMPONENT(Projectile)
    void Construct() { Config = Get<EffectsConfig>(); }
    // Makes a blank component instead of a copy, so Config starts null in each instance; a filled
    // Config shows that the container injected that instance.
    std::unique_ptr<engine::Component> NewInstance() const override { return std::make_unique<Projectile>(); }
    std::shared_ptr<EffectsConfig> Config;
};

class PoolsServiceTest : public ::testing::Test {
protected:
    PoolsServiceTest() {
        engine::ComponentRegistry::Register<Projectile>();
        container.BindInstance(config);
        // The installer has to run before the service is resolved, and the config has to be bound
        // before a pool injects its first Projectile.
        container.Install<PoolServiceInstaller>();
        service = container.Resolve<PoolsService>();
        egg.AddComponent<Projectile>();
    }
    // Frames of 0.25 s of game time.
    void RunSeconds(float seconds) {
        // Frames run until the requested time is covered: 9.5 s takes 38 frames. The small slack
        // keeps rounding in t from adding an extra frame.
        for (float t = 0; t < seconds - 1e-4f; t += 0.25f) {
            runtime.Frame(0.25f);
        }
    }

    engine::Runtime runtime;
    engine::DiContainer container;
    std::shared_ptr<EffectsConfig> config = std::make_shared<EffectsConfig>();
    std::shared_ptr<PoolsService> service;
    engine::GameObject& egg = engine::GameObject::CreateDormant("Egg");
    engine::GameObject& petard = engine::GameObject::CreateDormant("Petard");
};

TEST_F(PoolsServiceTest, TheInstallerBindsOneServiceToItsInterfaceAndClass) {
    EXPECT_EQ(container.Resolve<IPoolsService>(), std::static_pointer_cast<IPoolsService>(service));
}

TEST_F(PoolsServiceTest, APoolMakesInjectedInstancesUnderItsHolder) {
    auto pool = service->RegisterPool(egg, 2);
    const std::vector<engine::GameObject*> instances = pool->Instances();
    ASSERT_EQ(instances.size(), 2u);
    ASSERT_NE(pool->Holder(), nullptr);
    EXPECT_EQ(pool->Holder()->Name(), "Pool");
    for (engine::GameObject* instance : instances) {
        EXPECT_FALSE(instance->ActiveSelf());
        EXPECT_EQ(instance->GetTransform().Parent(), pool->Holder());
        EXPECT_EQ(instance->GetComponent<Projectile>()->Config, config);
    }
    // No parent is given, so the instance stays under the holder, which is active; that makes it
    // active in the hierarchy too.
    engine::GameObject& shot = pool->GetObject(nullptr, {0, 1, 0}, engine::Quaternion::identity);
    EXPECT_EQ(&shot, instances[0]);
    EXPECT_TRUE(shot.ActiveInHierarchy());
}

TEST_F(PoolsServiceTest, RegisteringATemplateAgainGivesTheSamePool) {
    auto first = service->RegisterPool(egg, 2);
    // The 9 has no effect, since the pool already exists with two instances.
    auto again = service->RegisterPool(egg, 9);
    auto other = service->RegisterPool(petard, 1);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
    EXPECT_EQ(first->Instances().size(), 2u);
    EXPECT_EQ(service->PoolCount(), 2u);
}

TEST_F(PoolsServiceTest, UnregisteringReleasesThePoolTenSecondsLater) {
    auto pool = service->RegisterPool(egg, 3);
    engine::GameObject& kept = pool->GetObject(nullptr, engine::Vector3::zero, engine::Quaternion::identity);
    engine::GameObject& elsewhere = engine::GameObject::Create("Elsewhere");
    // Moved away from the holder, because an instance still under it would be destroyed along with
    // it, even while in use.
    kept.GetTransform().SetParent(&elsewhere.GetTransform());
    // Refs turn false when their object is destroyed, whereas plain pointers could not be tested
    // after the release.
    engine::Ref<engine::GameObject> holder(pool->Holder()->GetGameObject());
    engine::Ref<engine::GameObject> freeOne(pool->Instances()[1]);

    service->UnregisterPool(egg);
    RunSeconds(9.5f);
    EXPECT_TRUE(holder);
    EXPECT_EQ(service->PoolCount(), 1u);

    // Brings the total to 10.5 s, just past the delay of 10 s.
    RunSeconds(1.0f);
    EXPECT_FALSE(holder);
    EXPECT_FALSE(freeOne);
    EXPECT_EQ(service->PoolCount(), 0u);
    EXPECT_TRUE(engine::Ref<engine::GameObject>(kept)) << "an instance moved under another parent survives";

    // pool is still held here, so its address cannot be reused and the comparison is meaningful.
    auto fresh = service->RegisterPool(egg, 1);
    EXPECT_NE(fresh, pool);
}

TEST_F(PoolsServiceTest, RegisteringAgainWithinTheDelayKeepsThePoolAndItsInstances) {
    auto pool = service->RegisterPool(egg, 3);
    service->UnregisterPool(egg);
    RunSeconds(6.0f);
    EXPECT_EQ(service->RegisterPool(egg, 1), pool);
    // 26 s after the unregistration, far beyond the delay, so a release that was not cancelled
    // would have happened by now.
    RunSeconds(20.0f);
    EXPECT_EQ(service->PoolCount(), 1u);
    EXPECT_EQ(pool->Instances().size(), 3u);
    EXPECT_NE(pool->Holder(), nullptr);
}

TEST_F(PoolsServiceTest, UnknownOrRepeatedUnregistrationsReleaseAtMostOnce) {
    auto pool = service->RegisterPool(egg, 2);
    service->UnregisterPool(petard);  // never registered
    service->UnregisterPool(egg);
    RunSeconds(1.0f);
    // Starts a second wait, due at 11 s. The first one releases the pool at 10 s and cancels the
    // token both share, so the second ends without releasing again.
    service->UnregisterPool(egg);
    RunSeconds(12.0f);
    EXPECT_EQ(service->PoolCount(), 0u);
    EXPECT_EQ(pool->Holder(), nullptr);
    EXPECT_TRUE(pool->Instances().empty());
}

TEST_F(PoolsServiceTest, DisposeReleasesEveryPoolAtOnce) {
    auto eggs = service->RegisterPool(egg, 2);
    auto petards = service->RegisterPool(petard, 2);
    // Leaves a release pending for the eggs, so Dispose meets one waiting pool and one in normal
    // use.
    service->UnregisterPool(egg);
    container.Dispose();
    runtime.Frame(0.25f);
    EXPECT_EQ(eggs->Holder(), nullptr);
    EXPECT_EQ(petards->Holder(), nullptr);
    EXPECT_TRUE(petards->Instances().empty());
    RunSeconds(11.0f);  // the pending release was cancelled and does nothing more
}

}  // namespace
}  // namespace game::Utils::ObjectPool
