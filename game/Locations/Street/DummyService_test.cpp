/*
 * Checks how DummyService cleans a stored pose when it loads. Each case puts one dummy with a
 * sound BODY entry and a varying L_HAND entry and rotation into a real saving service, then
 * initializes the dummy service on top. The lookups show which parts survived, and the captured
 * log shows whether the damage was reported.
 */
#include "game/Locations/Street/DummyService.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/LogCapture.h"
#include "engine/di/SignalBus.h"
#include "engine/prefs/Preferences.h"
#include "game/Core/Services/Saving/SavingService.h"
#include "game/Core/Signals/AppStateChangeSignal.h"
#include "game/Utils/Testing/TempDir.h"

namespace game::Locations::Street {
namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float INF = std::numeric_limits<float>::infinity();

// Builds the saving service on preferences kept in the given folder. The signal is declared on the
// bus before the service that receives the bus is made.
std::shared_ptr<Core::Services::Saving::SavingService> Saving(const std::filesystem::path& dir) {
    auto bus = std::make_shared<engine::SignalBus>();
    bus->DeclareSignal<Core::Signals::AppStateChangeSignal>();
    auto saving = engine::MakeWith<Core::Services::Saving::SavingService>(
        bus, std::make_shared<engine::Preferences>(dir));
    // The bootstrap task is started and not awaited.
    saving->Bootstrap().Forget();
    return saving;
}

// A saved handle below the pavement or at no number takes the dummy's default pose (it is not restored);
// the other handles and the rotation stay. A rotation that is no number reads as none.
TEST(DummyServiceTest, ASavedPoseNoDragCanMakeIsRefusedPartByPart) {
    // One stored pose and what should be left of it; problem is a piece of the expected warning,
    // or null when nothing should be reported.
    struct Case {
        const char* name;
        Vector3Data orbit;
        Vector3Data leftHand;
        bool handKept;
        bool orbitKept;
        const char* problem;
    };
    // The second case sits exactly on the limit of -1.0 and must be kept. NaN and infinity are
    // tried separately, as an infinite y is above the limit and only the finiteness check refuses
    // it.
    const Case cases[] = {
        {"a pose on the pavement", {0, 90, 0}, {0.1f, 0.0f, 0.2f}, true, true, nullptr},
        {"down to the pavement's underside", {0, 90, 0}, {0.1f, -1.0f, 0.2f}, true, true, nullptr},
        {"below the pavement",
         {0, 90, 0},
         {0.1f, -1000.0f, 0.2f},
         false,
         true,
         "handle 2 below the pavement"},
        {"a handle at no number", {0, 90, 0}, {NaN, 1.0f, 0.2f}, false, true, "handle 2 not a number"},
        {"an infinite handle", {0, 90, 0}, {0.1f, INF, 0.2f}, false, true, "handle 2 not a number"},
        {"a rotation at no number",
         {0, NaN, 0},
         {0.1f, 0.5f, 0.2f},
         true,
         false,
         "a rotation that is not a number"},
    };
    // Log, folder and services are new for each case, so no pose or warning carries over to the
    // next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        Utils::Testing::TempDir dir;
        auto saving = Saving(dir.Path());
        // The bad pose is put straight into the package, because SaveDummy would refuse it before
        // it was stored.
        saving->GetPackage<std::vector<DummySavingData>>(DummyService::SAVE_DUMMY_PIVOT_KEY, {})
            ->SetItem({DummySavingData{"dummy",
                                       c.orbit,
                                       {{static_cast<int>(DummyPivotType::BODY), {0.0f, 1.0f, 0.0f}},
                                        {static_cast<int>(DummyPivotType::L_HAND), c.leftHand}}}});

        auto service = engine::MakeWith<DummyService>(
            std::static_pointer_cast<Core::Services::Saving::ISavingService>(saving));
        service->Initialize();
        // The record must survive even when parts of it are refused.
        ASSERT_TRUE(service->CheckDummySaving("dummy"));
        // BODY is sound in every case, so losing it would mean that one bad handle took its
        // neighbours along.
        EXPECT_EQ(service->GetDummySavingPivotPosition("dummy", DummyPivotType::BODY),
                  engine::Vector3(0.0f, 1.0f, 0.0f));
        EXPECT_EQ(service->GetDummySavingPivotPosition("dummy", DummyPivotType::L_HAND).has_value(),
                  c.handKept);
        const engine::Vector3 orbit = service->GetDummySavingOrbitEulerAngle("dummy").value();
        // A refused rotation still has a value, zero, whereas a refused handle has none.
        EXPECT_EQ(orbit, c.orbitKept ? c.orbit.ToVector3() : engine::Vector3::zero);
        if (c.problem) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.problem));
            EXPECT_TRUE(log.Contains("those parts take the default pose"));
        } else {
            // A damage report names the package's key, so its absence shows that a sound pose
            // raised none.
            EXPECT_FALSE(log.Contains("dummyPivotsAndRotationKey"));
        }
    }
}

}  // namespace
}  // namespace game::Locations::Street
