/*
 * Times a swap between two stacks of a full inventory bar. The repository is real, while saving,
 * restoring and the session are replaced by stubs that do next to nothing, so their cost stays out
 * of the result. Each iteration restores the full bar and takes an item from it with the clock
 * stopped, then times the swap alone.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/di/Uses.h"
#include "game/Core/Services/AppSession/IAppSessionService.h"
#include "game/Core/Services/Saving/ISavingService.h"
#include "game/World/CollectableCreator/CollectableStub.h"
#include "game/World/InteractableObjectsBase/IObjectsRestoreService.h"
#include "game/World/InteractableObjectsBase/Repositories.h"
#include "game/World/Inventory/InventoryRepository.h"

namespace {

using namespace game;
using InteractableObjectsBase::InteractableObjectType;
using InteractableObjectsBase::ObjectType;

// Reports that no item is being processed and that nothing was restored, and ignores each request,
// so the repository has no restore work to wait for.
class NoRestore final : public ObjectsRestore::IObjectsRestoreService {
public:
    bool ItemProcessing(const std::string&) const override { return false; }
    void ProcessObject(const ObjectsRestore::ObjectProcessingData&) override {}
    void ProcessObject(const std::string&, float) override {}
    void ProcessObject(const std::string&) override {}
    bool TryRestoreObject(const std::string&) override { return false; }
    void TryRestoreObjects() override {}
    void ForceRestoreObject(const std::string&) override {}
    void ForceUpdateObjectProcessing(const ObjectsRestore::ObjectProcessingData&) override {}
};

class NoSaving final : public Core::Services::Saving::ISavingService {
public:
    engine::Task<void> Bootstrap() override { co_return; }

    void Save() override {}

protected:
    std::shared_ptr<void> GetPackageOfType(const std::string&, const engine::FieldType&,
                                           const std::function<std::shared_ptr<void>()>& make) override {
        // Nothing is loaded: the caller's own factory makes the package, so the data starts from
        // its defaults.
        return make();
    }
};

class NoSession final : public Core::Services::AppSession::IAppSessionService {
public:
    void Bootstrap() override {}
    // The last quit is reported as the present moment, so practically no time has passed since the
    // previous session.
    engine::DateTime GetLastSessionQuitTime() override { return engine::DateTime::UtcNow(); }
    int GetSessionNumber() override { return 1; }
};

// A swap in a full bar: six stacks of ten items with their ids, one item of the first stack dragged onto
// the second; the swap itself is timed (target: under 20 us).
void BM_Inventory_SwapInAFullBarWithIds(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    auto states = engine::MakeWith<InteractableObjectsBase::PersistentStatesRepository>(
        std::make_shared<InteractableObjectsBase::StatesConfig>());
    auto repository = engine::MakeWith<Inventory::InventoryRepository>(
        std::make_shared<NoSaving>(), std::make_shared<NoRestore>(), states, std::make_shared<NoSession>());
    const ObjectType kinds[] = {ObjectType::Crate, ObjectType::Cardboard, ObjectType::Sock,
                                ObjectType::Key,   ObjectType::Broom,     ObjectType::Bones};
    Inventory::InventoryModel full;
    // Slots are counted from 1 while the array of kinds starts at 0, hence the shift: slot 1 holds
    // crates and slot 2 cardboard.
    for (int slot = 1; slot <= 6; ++slot) {
        Inventory::InventoryItemData& data = full.Collectables[static_cast<std::size_t>(slot)];
        data.Item = std::make_shared<Inventory::InventoryItem>();
        data.Item->Name = engine::EnumToString(kinds[slot - 1]);
        data.Amount = 10;
        // One id is added for each unit of the amount, so both numbers must change together. The
        // ids end in _0 to _9 and are unique within a stack.
        for (int i = 0; i < 10; ++i) {
            data.IdSet.push_back("street/" + data.Item->Name + "_" + std::to_string(i));
        }
    }
    // The dragged object has the type stored in slot 1, the stack the item is taken from below.
    CollectableCreator::CollectableStub dragged(ObjectType::Crate,
                                                InteractableObjectType::DefaultCollectable);
    for (auto _ : state) {
        state.PauseTiming();
        // Taking and swapping change the model, so without this copy later iterations would start
        // from an already altered bar.
        repository->GetInventoryModel() = full;
        Inventory::InventoryItemData taken = repository->GetItem(1, 1, true);
        state.ResumeTiming();
        // Passes on the amount that was really taken, with slot 2 as the stack dropped on and slot
        // 1 as the one dragged from.
        const bool swapped = repository->Swap(dragged, taken.Amount, 2, 1);
        benchmark::DoNotOptimize(swapped);
    }
}
BENCHMARK(BM_Inventory_SwapInAFullBarWithIds)->Unit(benchmark::kMicrosecond);

}  // namespace
