/*
 * Drives particle systems by hand, through Simulate in fixed small steps, and checks counts,
 * playing state and world positions against values worked out from the settings. The fixture's
 * helpers remove chance from position and direction, so most expectations are plain arithmetic.
 * The last test instead runs whole frames through a headless platform, to cover activation and
 * frame time.
 */
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/PlatformDriver.h"

namespace engine {
namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    // A system that is not playing yet, emitting straight along +z from a point.
    ParticleSystem& MakeSystem(Transform* parent = nullptr) {
        GameObject& go = GameObject::Create("Effect", parent);
        ParticleSystem& system = go.AddComponent<ParticleSystem>();
        // A new system plays on awake by default, so it may already be emitting. Stopping it lets
        // a later Play start a fresh cycle with the settings made in between.
        system.Stop();
        system.SetPlayOnAwake(false);
        system.SetShape(ParticleSystemShape::Cone);
        system.SetShapeRadius(0);
        system.SetShapeAngle(0);
        // Longer than the runs in these tests, so counts are not lowered by deaths unless a test
        // shortens it.
        system.SetStartLifetime(10);
        system.SetStartSpeed(1);
        return system;
    }

    // Advances in steps of 1/100 s (the frame time is not what is tested here).
    static void Run(ParticleSystem& system, float seconds) {
        // Adding 0.5 rounds to the nearest step, so a product just below a whole number does not
        // lose one.
        const int steps = static_cast<int>(seconds * 100.0f + 0.5f);
        for (int i = 0; i < steps; ++i)
            system.Simulate(0.01f);
    }

    Runtime _runtime;
};

struct EmissionCase {
    const char* Name;
    float Rate;
    std::vector<ParticleBurst> Bursts;
    bool Loop;
    float Seconds;
    int Expected;
};

class ParticleEmission : public ParticleSystemTest, public ::testing::WithParamInterface<EmissionCase> {};

TEST_P(ParticleEmission, EmitsRateAndBurstsPerCycle) {
    const EmissionCase& c = GetParam();
    ParticleSystem& system = MakeSystem();
    // With cycles of one second, the seconds of a case are also its number of cycles.
    system.SetDuration(1.0f);
    system.SetRateOverTime(c.Rate);
    system.SetBursts(c.Bursts);
    system.SetLoop(c.Loop);
    system.Play();
    Run(system, c.Seconds);
    EXPECT_EQ(system.ParticleCount(), c.Expected);
}

// Looping for 2.4 s starts three cycles and passes the middle of two: 3 * 3 + 2 * 4 = 17. The
// burst at 1.5 lies beyond the one-second cycle, so looping never reaches it. The names become
// part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParticleEmission,
    ::testing::Values(EmissionCase{"RateHalfACycle", 10, {}, true, 0.5f, 5},
                      EmissionCase{"RateStopsAfterOneCycle", 10, {}, false, 2.5f, 10},
                      EmissionCase{"RateGoesOnWhenLooping", 10, {}, true, 2.5f, 25},
                      EmissionCase{"BurstAtStart", 0, {{0.0f, 7}}, false, 0.01f, 7},
                      EmissionCase{"BurstsAtTheirTimes", 0, {{0.0f, 3}, {0.5f, 4}}, false, 0.45f, 3},
                      EmissionCase{"BurstsOncePerCycle", 0, {{0.0f, 3}, {0.5f, 4}}, false, 3.0f, 7},
                      EmissionCase{"BurstsEveryCycleWhenLooping", 0, {{0.0f, 3}, {0.5f, 4}}, true, 2.4f, 17},
                      EmissionCase{"BurstsAfterTheEndNeverFire", 0, {{1.5f, 9}}, true, 3.0f, 0},
                      EmissionCase{"NegativeBurstIgnored", 0, {{0.0f, -4}}, false, 0.5f, 0}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ParticleSystemTest, MaxParticlesCapsEmissionAndLoweringItRemovesTheExtra) {
    ParticleSystem& system = MakeSystem();
    system.SetMaxParticles(12);
    system.SetBursts({{0.0f, 50}});
    system.Play();
    Run(system, 0.1f);
    EXPECT_EQ(system.ParticleCount(), 12);
    system.SetMaxParticles(4);
    EXPECT_EQ(system.ParticleCount(), 4);
    system.SetMaxParticles(-3);
    EXPECT_EQ(system.MaxParticles(), 0);
    EXPECT_EQ(system.ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, StopLetsParticlesDieBeforeIsPlayingEndsAndClearRemovesThem) {
    ParticleSystem& system = MakeSystem();
    system.SetStartLifetime(1.0f);
    system.SetRateOverTime(20);
    EXPECT_FALSE(system.IsPlaying());
    system.Play();
    Run(system, 0.5f);
    const int alive = system.ParticleCount();
    // Without live particles the later comparison with alive would hold trivially.
    ASSERT_GT(alive, 0);

    system.Stop();
    EXPECT_TRUE(system.IsPlaying());
    EXPECT_FALSE(system.IsEmitting());
    // The oldest particle is now at most 0.8 s old, under its lifetime of 1 s.
    Run(system, 0.3f);
    EXPECT_EQ(system.ParticleCount(), alive);  // no new ones, none old enough to die
    // Even the youngest was born before Stop, 1.1 s ago, so all have died.
    Run(system, 0.8f);
    EXPECT_EQ(system.ParticleCount(), 0);
    EXPECT_FALSE(system.IsPlaying());

    // Clear while emitting keeps playing; Clear after Stop ends it at once.
    system.Play();
    Run(system, 0.5f);
    system.Clear();
    EXPECT_EQ(system.ParticleCount(), 0);
    EXPECT_TRUE(system.IsPlaying());
    Run(system, 0.2f);
    EXPECT_GT(system.ParticleCount(), 0);
    system.Stop();
    system.Clear();
    EXPECT_FALSE(system.IsPlaying());
}

TEST_F(ParticleSystemTest, PlayStopAndClearReachChildSystemsUnlessToldOtherwise) {
    ParticleSystem& parent = MakeSystem();
    ParticleSystem& child = MakeSystem(&parent.GetTransform());
    child.SetBursts({{0.0f, 5}});
    parent.Play(false);
    EXPECT_FALSE(child.IsPlaying());
    // The parent is already emitting, so for it this changes nothing; the call still has to reach
    // the child.
    parent.Play();
    EXPECT_TRUE(child.IsPlaying());
    Run(child, 0.1f);
    parent.Stop();
    EXPECT_FALSE(child.IsEmitting());
    parent.Clear();
    EXPECT_EQ(child.ParticleCount(), 0);
    EXPECT_FALSE(child.IsPlaying());
}

TEST_F(ParticleSystemTest, ParticlesFlyAlongTheEmitterAndFallWithGravity) {
    ParticleSystem& system = MakeSystem();
    system.GetTransform().SetPosition({1, 2, 3});
    system.GetTransform().SetEulerAngles({0, 90, 0});  // +z of the emitter is world +x
    system.SetBursts({{0.0f, 1}});
    system.SetStartSpeed(2.0f);
    system.Play();
    Run(system, 1.0f);
    // The first particle is the burst's: bursts are emitted before the rate, and order is kept.
    Vector3 p = system.ParticlePositions().at(0);
    // The first of the 100 steps only emits, so the particle moves for 0.99 s.
    EXPECT_NEAR(p.x, 1 + 2.0f * 0.99f, 0.05f);
    EXPECT_NEAR(p.y, 2, 1e-3f);
    EXPECT_NEAR(p.z, 3, 1e-3f);

    ParticleSystem& falling = MakeSystem();
    falling.SetStartSpeed(0);
    falling.SetGravityModifier(1);
    falling.SetBursts({{0.0f, 1}});
    falling.Play();
    Run(falling, 1.0f);
    // About half g t^2 (stepwise integration lands within a step of it).
    p = falling.ParticlePositions().at(0);
    // The 99 moving steps add up to about 4.86, against 4.905 from the formula.
    EXPECT_NEAR(p.y, -0.5f * ParticleSystem::GRAVITY, 0.15f);
}

TEST_F(ParticleSystemTest, LocalParticlesFollowTheEmitterWorldOnesStayBehind) {
    ParticleSystem& local = MakeSystem();
    ParticleSystem& world = MakeSystem();
    world.SetSimulationSpace(ParticleSystemSimulationSpace::World);
    for (ParticleSystem* s : {&local, &world}) {
        // With no speed of their own, the particles can only change position through the emitter.
        s->SetStartSpeed(0);
        s->SetBursts({{0.0f, 1}});
        s->Play();
        Run(*s, 0.1f);
        s->GetTransform().SetPosition({5, 0, 0});
    }
    EXPECT_NEAR(local.ParticlePositions().at(0).x, 5, 1e-4f);
    EXPECT_NEAR(world.ParticlePositions().at(0).x, 0, 1e-4f);
    // Switching space keeps the particle where it is in the world.
    world.SetSimulationSpace(ParticleSystemSimulationSpace::Local);
    // The stored x is now -5, relative to an emitter at 5, which still gives 0 in the world.
    EXPECT_NEAR(world.ParticlePositions().at(0).x, 0, 1e-4f);
}

TEST_F(ParticleSystemTest, ShapesKeepParticlesInsideTheirVolume) {
    ParticleSystem& system = MakeSystem();
    system.SetStartSpeed(0);
    system.SetBursts({{0.0f, 200}});
    system.SetShape(ParticleSystemShape::Hemisphere);
    system.SetShapeRadius(2);
    system.Play();
    Run(system, 0.01f);
    for (const Vector3& p : system.ParticlePositions()) {
        EXPECT_LE(p.Magnitude(), 2.0f + 1e-4f);
        // The small margin allows for rounding in the maths and the transform.
        EXPECT_GE(p.z, -1e-4f);
    }
    // Play does nothing while emitting, so without Stop the burst at time 0 would not fire for the
    // new shape. Clear removes the hemisphere's particles from the checks.
    system.Stop();
    system.Clear();
    system.SetShape(ParticleSystemShape::Box);
    system.SetShapeBoxSize({2, 4, 6});
    system.Play();
    Run(system, 0.01f);
    // Exactly the burst: the default rate of 10 per second adds only 0.1 of a particle in one
    // step.
    ASSERT_EQ(system.ParticleCount(), 200);
    for (const Vector3& p : system.ParticlePositions()) {
        EXPECT_LE(std::fabs(p.x), 1.0f);
        EXPECT_LE(std::fabs(p.y), 2.0f);
        EXPECT_LE(std::fabs(p.z), 3.0f);
    }
}

TEST(ParticleSystemFrames, PlaysOnActivationRunsOnFrameTimeAndDeactivationClears) {
    Runtime runtime;
    HeadlessPlatform platform{HeadlessPlatformSettings{}};
    PlatformDriver driver(runtime, platform);
    GameObject& go = GameObject::Create("Effect");
    // Inactive while it is being set up, so that activation below is what starts it, with all
    // settings in place.
    go.SetActive(false);
    ParticleSystem& system = go.AddComponent<ParticleSystem>();
    system.SetLoop(false);
    system.SetDuration(0.5f);
    system.SetStartLifetime(0.25f);
    system.SetRateOverTime(60);
    EXPECT_FLOAT_EQ(system.TotalDuration(), 0.75f);

    go.SetActive(true);
    EXPECT_TRUE(system.IsPlaying());
    for (int i = 0; i < 15; ++i)
        driver.RunFrame();
    // About a quarter of a second at 60 particles per second emits some 15; the low bound leaves
    // room for those that have already died.
    EXPECT_GT(system.ParticleCount(), 5);
    go.SetActive(false);
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_EQ(system.ParticleCount(), 0);

    // Activated again it plays from the start, and goes quiet after its total duration.
    go.SetActive(true);
    int frames = 0;
    // The limit ends the loop if the system never goes quiet, so the test fails instead of
    // hanging.
    while (system.IsPlaying() && frames < 200) {
        driver.RunFrame();
        ++frames;
    }
    // Emission takes 30 frames and the last particles live about 15 more, 45 in all at 60 frames
    // per second. The tolerance covers where births and deaths fall between frames.
    EXPECT_NEAR(frames, 0.75f * 60, 2);
}

}  // namespace
}  // namespace engine
