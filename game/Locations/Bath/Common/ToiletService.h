#pragma once

#include "engine/di/IInitializable.h"
#include "engine/di/Uses.h"
#include "game/Locations/Bath/Common/IToiletService.h"
#include "game/World/InteractableObjectsBase/IObjectsRestoreService.h"

namespace game::Locations::Bath::Common {

// One man draw per instance (made in Initialize) answered to the cabins in the order they ask, and the
// water state read from and written to the objects-restore service.
class ToiletService final : public IToiletService,
                            public engine::IInitializable,
                            public engine::Uses<ObjectsRestore::IObjectsRestoreService> {
public:
    static constexpr float ChanceToSeeMan = 1.0f;
    static constexpr float DirtyWaterChance = 0.5f;
    static constexpr int CabinsCount = 2;

    void Initialize() override;

    bool GetWaterState() override;
    bool CheckManInCabin() override;
    bool IsWaterDirty(const std::string& id) const override;
    void SetWaterDirty(const std::string& id) override;
    void SetWaterClean(const ObjectsRestore::ObjectProcessingData& processingData) override;

    // The draw as Initialize makes it from a float roll (0 to 1) and a cabin index.
    void SetDraw(float roll, int selectedCabinIndex);
    bool ManShouldBeSpawned() const noexcept { return _manShouldBeSpawned; }
    int SelectedCabinIndex() const noexcept { return _selectedCabinIndex; }
    int InvokesCount() const noexcept { return _invokesCount; }

private:
    bool _manShouldBeSpawned = false;
    int _selectedCabinIndex = 0;
    int _invokesCount = 0;
};

}  // namespace game::Locations::Bath::Common
