#include "game/Locations/Street/DummyService.h"

#include "engine/core/Transform.h"
#include "game/Locations/Street/DummyPivot.h"

namespace game::Locations::Street {

namespace {

const std::vector<DummySavingData>& NoRecords() {
    static const std::vector<DummySavingData> none;
    return none;
}

}  // namespace

void DummyService::Initialize() {
    _data = Get<Core::Services::Saving::ISavingService>()->GetPackage<std::vector<DummySavingData>>(
        SAVE_DUMMY_PIVOT_KEY, {});
}

std::vector<DummySavingData>& DummyService::Data() {
    if (!_data) {
        Initialize();
    }
    return _data->Item();
}

const std::vector<DummySavingData>& DummyService::Records() const {
    return _data ? _data->Item() : NoRecords();
}

void DummyService::AddCurrentDummyPivots(const std::vector<DummyPivot*>& pivots) {
    for (DummyPivot* pivot : pivots) {
        if (pivot) {
            _currentDummyPivots.emplace_back(pivot);
        }
    }
}

void DummyService::SetConnectorPositions(DummyPivot& pressed) {
    for (const auto& ref : _currentDummyPivots) {
        DummyPivot* pivot = ref.Get();
        if (pivot && pivot != &pressed) {
            pivot->SetConnectorPosition();
        }
    }
}

const DummySavingData* DummyService::Find(const std::string& dummyId) const {
    for (const DummySavingData& record : Records()) {
        if (record.id == dummyId) {
            return &record;
        }
    }
    return nullptr;
}

void DummyService::SaveDummy(const std::string& dummyId, const engine::Vector3& orbitEulerAngles,
                             const std::vector<DummyPivot*>& pivots) {
    std::vector<DummySavingData>& records = Data();
    DummySavingData* record = nullptr;
    for (DummySavingData& candidate : records) {
        if (candidate.id == dummyId) {
            record = &candidate;
            break;
        }
    }
    if (!record) {
        records.push_back(DummySavingData{dummyId, {}, {}});
        record = &records.back();
    }
    record->orbitRotation = Vector3Data::From(orbitEulerAngles);
    for (DummyPivot* pivot : pivots) {
        if (!pivot || !pivot->ConnectorTransform()) {
            continue;
        }
        const int type = static_cast<int>(pivot->PivotType());
        const Vector3Data position = Vector3Data::From(pivot->ConnectorTransform()->Position());
        bool updated = false;
        for (DummyPivotSavingData& entry : record->pivotPositions) {
            if (entry.type == type) {
                entry.position = position;
                updated = true;
                break;
            }
        }
        if (!updated) {
            record->pivotPositions.push_back(DummyPivotSavingData{type, position});
        }
    }
}

std::optional<engine::Vector3> DummyService::GetDummySavingOrbitEulerAngle(const std::string& dummyId) const {
    const DummySavingData* record = Find(dummyId);
    if (!record) {
        return std::nullopt;
    }
    return record->orbitRotation.ToVector3();
}

std::optional<engine::Vector3> DummyService::GetDummySavingPivotPosition(const std::string& dummyId,
                                                                         DummyPivotType type) const {
    const DummySavingData* record = Find(dummyId);
    if (!record) {
        return std::nullopt;
    }
    for (const DummyPivotSavingData& entry : record->pivotPositions) {
        if (entry.type == static_cast<int>(type)) {
            return entry.position.ToVector3();
        }
    }
    return std::nullopt;
}

}  // namespace game::Locations::Street
