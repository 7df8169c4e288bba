#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "game/Locations/Street/DummyPivotType.h"

namespace game::Locations::Street {

class DummyPivot;

// The handles of the dummy being posed and the saved poses of every dummy by id.
class IDummyService {
public:
    virtual ~IDummyService() = default;
    // A handle is being dragged.
    virtual bool IsPivotConnected() const = 0;
    virtual void SetPivotConnectState(bool connected) = 0;
    virtual void AddCurrentDummyPivots(const std::vector<DummyPivot*>& pivots) = 0;
    virtual void ClearCurrentDummyPivots() = 0;
    // Every other current handle's connector settles where its handle is.
    virtual void SetConnectorPositions(DummyPivot& pressed) = 0;
    // Updates (or appends) the dummy's record: its orbit angles and each handle's connector position.
    virtual void SaveDummy(const std::string& dummyId, const engine::Vector3& orbitEulerAngles,
                           const std::vector<DummyPivot*>& pivots) = 0;
    virtual bool CheckDummySaving(const std::string& dummyId) const = 0;
    // No value for a dummy never saved.
    virtual std::optional<engine::Vector3> GetDummySavingOrbitEulerAngle(
        const std::string& dummyId) const = 0;
    // No value for a dummy or handle type never saved.
    virtual std::optional<engine::Vector3> GetDummySavingPivotPosition(const std::string& dummyId,
                                                                       DummyPivotType type) const = 0;
};

}  // namespace game::Locations::Street
