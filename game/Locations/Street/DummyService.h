/*
 * Declares the dummy service, which joins short-lived state, the current handles and the drag
 * flag, with the pose records held in a save package. The handles are registered and cleared by
 * callers, while the records are loaded once and then shared by the lookups and SaveDummy.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/di/IInitializable.h"
#include "engine/di/Uses.h"
#include "game/Core/Services/Saving/ISaveContainer.h"
#include "game/Core/Services/Saving/ISavingService.h"
#include "game/Core/Services/Saving/SaveKey.h"
#include "game/Locations/Street/DummySavingData.h"
#include "game/Locations/Street/IDummyService.h"

namespace game::Locations::Street {

class DummyService final : public engine::Uses<Core::Services::Saving::ISavingService>,
                           public IDummyService,
                           public engine::IInitializable {
    ENGINE_TYPE_NAME(DummyService)

public:
    static inline const Core::Services::Saving::SaveKey<std::vector<DummySavingData>> SAVE_DUMMY_PIVOT_KEY{
        "dummyPivotsAndRotationKey"};
    // The underside of the street's pavement (its top is at 0): no handle's connector is saved below it.
    static constexpr float LOWEST_CONNECTOR_Y = -1.0f;

    // Why a connector position cannot be part of a pose; empty when it can.
    static std::string PositionProblem(const Vector3Data& position);

    void Initialize() override;

    bool IsPivotConnected() const override { return _isPivotConnected; }
    // A plain flag, not a count: the last call decides, so a handle clears it only for a drag of
    // its own.
    void SetPivotConnectState(bool connected) override { _isPivotConnected = connected; }
    void AddCurrentDummyPivots(const std::vector<DummyPivot*>& pivots) override;
    void ClearCurrentDummyPivots() override { _currentDummyPivots.clear(); }
    void SetConnectorPositions(DummyPivot& pressed) override;
    void SaveDummy(const std::string& dummyId, const engine::Vector3& orbitEulerAngles,
                   const std::vector<DummyPivot*>& pivots) override;
    bool CheckDummySaving(const std::string& dummyId) const override { return Find(dummyId) != nullptr; }
    std::optional<engine::Vector3> GetDummySavingOrbitEulerAngle(const std::string& dummyId) const override;
    std::optional<engine::Vector3> GetDummySavingPivotPosition(const std::string& dummyId,
                                                               DummyPivotType type) const override;

    // Counts registered entries, including those whose handle no longer resolves.
    std::size_t CurrentPivotCount() const noexcept { return _currentDummyPivots.size(); }
    const std::vector<DummySavingData>& Records() const;

private:
    // The pointer leads into the record list, so it must not be kept across a SaveDummy call that
    // may append.
    const DummySavingData* Find(const std::string& dummyId) const;
    // Loads the package first if needed, unlike Records().
    std::vector<DummySavingData>& Data();

    // Refs rather than raw pointers, so a handle that is gone reads as null and is skipped.
    std::vector<engine::Ref<DummyPivot>> _currentDummyPivots;
    // Null until Initialize has run; Data() and Records() both test it.
    std::shared_ptr<Core::Services::Saving::ISaveContainer<std::vector<DummySavingData>>> _data;
    bool _isPivotConnected = false;
};

}  // namespace game::Locations::Street
