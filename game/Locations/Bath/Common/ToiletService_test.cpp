/*
 * Tests the service against an in-memory restore store. The draw is set by hand where exact
 * answers matter, and made from fixed seeds where only its range and spread do. The water test
 * drives the state through the service and inspects the store behind it.
 */
#include "game/Locations/Bath/Common/ToiletService.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Random.h"
#include "engine/di/Uses.h"
#include "game/Locations/Bath/Testing_test.h"

namespace game::Locations::Bath::Common {
namespace {

using Testing::MemoryRestoreService;

// The pointer is cast to the interface because that is the type the service declares as its
// dependency. A test that needs to look into the store keeps its own copy of the pointer.
std::shared_ptr<ToiletService> MakeService(std::shared_ptr<MemoryRestoreService> restore) {
    return engine::MakeWith<ToiletService>(
        std::static_pointer_cast<ObjectsRestore::IObjectsRestoreService>(std::move(restore)));
}

TEST(ToiletServiceTest, CabinQuestionsFollowTheDrawAndTheCounter) {
    struct Case {
        float roll;
        int cabin;
        std::vector<bool> answers;
        std::vector<int> counters;
    };
    // Each row lists the answers and the counter after each question. In the second, cabin 1 is
    // selected: question 0 misses (counter 1), question 1 hits and skips the wrap (counter 2), the
    // third misses and wraps to 0, and the fourth starts over at 1. The rows with a roll of 1.0
    // have no man, so the counter just alternates between 1 and 0.
    const std::vector<Case> cases = {
        {0.3f, 0, {true, false}, {1, 0}},
        {0.3f, 1, {false, true, false, false}, {1, 2, 0, 1}},
        {1.0f, 0, {false, false, false, false}, {1, 0, 1, 0}},
        {1.0f, 1, {false, false, false}, {1, 0, 1}},
    };
    for (const Case& c : cases) {
        // Each row gets a new service, so no counter carries over from the row before.
        auto service = MakeService(std::make_shared<MemoryRestoreService>());
        service->SetDraw(c.roll, c.cabin);
        for (std::size_t i = 0; i < c.answers.size(); ++i) {
            EXPECT_EQ(service->CheckManInCabin(), c.answers[i])
                << "roll " << c.roll << " cabin " << c.cabin << " #" << i;
            EXPECT_EQ(service->InvokesCount(), c.counters[i])
                << "roll " << c.roll << " cabin " << c.cabin << " #" << i;
        }
    }
}

TEST(ToiletServiceTest, InitializeDrawsAManWithTheChanceOfOneAndACabinOfTwo) {
    std::vector<int> cabins(2, 0);
    // Fixed seeds make the draws repeatable; forty of them are enough for both cabins to turn up
    // in the counts below.
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        engine::Random::InitState(seed);
        auto service = MakeService(std::make_shared<MemoryRestoreService>());
        service->Initialize();
        EXPECT_TRUE(service->ManShouldBeSpawned());
        ASSERT_GE(service->SelectedCabinIndex(), 0);
        ASSERT_LT(service->SelectedCabinIndex(), 2);
        ++cabins[static_cast<std::size_t>(service->SelectedCabinIndex())];
    }
    EXPECT_GT(cabins[0], 0);
    EXPECT_GT(cabins[1], 0);
}

TEST(ToiletServiceTest, WaterIsDirtyUntilFlushedAndCleanUntilItsIdIsDropped) {
    // Kept beside the service so the test can read the stored period and registrations, and expire
    // an entry directly.
    auto restore = std::make_shared<MemoryRestoreService>();
    auto service = MakeService(restore);
    const ObjectsRestore::ObjectProcessingData toilet{"bathroom/toilet_01",
                                                      InteractableObjectsBase::ObjectType::Toilet,
                                                      InteractableObjectsBase::ObjectUpdateType::Rare};
    // An id the store has never seen counts as dirty, so a toilet starts dirty without any setup.
    EXPECT_TRUE(service->IsWaterDirty(toilet.Id));
    EXPECT_TRUE(service->IsWaterDirty(""));
    service->SetWaterClean(toilet);
    EXPECT_FALSE(service->IsWaterDirty(toilet.Id));
    EXPECT_EQ(restore->hours.at(toilet.Id), 2.0f);
    // Cleaning a clean toilet registers it again: its period starts anew.
    service->SetWaterClean(toilet);
    EXPECT_EQ(restore->registrations.at(toilet.Id), 2);
    // First way back to dirty: the service drops the registration itself.
    service->SetWaterDirty(toilet.Id);
    EXPECT_TRUE(service->IsWaterDirty(toilet.Id));
    service->SetWaterClean(toilet);
    // Second way back: the entry runs out in the store with no call to the service.
    restore->Expire(toilet.Id);
    EXPECT_TRUE(service->IsWaterDirty(toilet.Id));
}

}  // namespace
}  // namespace game::Locations::Bath::Common
