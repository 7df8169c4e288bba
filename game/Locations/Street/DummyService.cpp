/*
 * Keeps the saved poses of dummies in one save package and the list of handles now in use.
 * Initialize loads the package and drops the parts that fail the position and rotation checks;
 * SaveDummy applies the same checks before it writes, so both directions share one rule. Writes go
 * through Data(), which loads on demand, while lookups go through Records(), which does not. The
 * records are edited in place inside the package's item.
 */
#include "game/Locations/Street/DummyService.h"

#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/Locations/Street/DummyPivot.h"

namespace game::Locations::Street {

namespace {

// A static empty list gives Records() something to return by reference before the package is
// loaded.
const std::vector<DummySavingData>& NoRecords() {
    static const std::vector<DummySavingData> none;
    return none;
}

bool IsFinite(const Vector3Data& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

std::string DummyService::PositionProblem(const Vector3Data& position) {
    // This check has to come first: a NaN y compares false with the limit and would pass the next
    // test.
    if (!IsFinite(position)) {
        return "not a number";
    }
    if (position.y < LOWEST_CONNECTOR_Y) {
        return engine::Format("below the pavement (y {0})", position.y);
    }
    return {};
}

// Works on the loaded records in place. Each refused part is noted in one shared text, so a
// package with several bad parts gives a single report.
void DummyService::Initialize() {
    auto& saving = *Get<Core::Services::Saving::ISavingService>();
    _data = saving.GetPackage<std::vector<DummySavingData>>(SAVE_DUMMY_PIVOT_KEY, {});
    // A part of a pose that no drag can make takes the dummy's default; the rest of the pose stays.
    std::string problems;
    const auto found = [&problems](const std::string& problem) {
        problems += (problems.empty() ? "" : ", ") + problem;
    };
    for (DummySavingData& record : _data->Item()) {
        // One bad component resets all three angles, since the rest of a rotation means little
        // without it.
        if (!IsFinite(record.orbitRotation)) {
            found("\"" + record.id + "\" a rotation that is not a number");
            record.orbitRotation = {};
        }
        // Entries are judged one at a time. With L_HAND at y -1000 and BODY at y 1, only the entry
        // of type 2 is removed, and a later lookup of it gives no value.
        std::erase_if(record.pivotPositions, [&](const DummyPivotSavingData& entry) {
            const std::string problem = PositionProblem(entry.position);
            if (!problem.empty()) {
                found(engine::Format("\"{0}\" handle {1} {2}", record.id, entry.type, problem));
            }
            return !problem.empty();
        });
    }
    if (!problems.empty()) {
        // The list is cut at 400 characters so that a badly damaged package cannot flood the
        // report.
        saving.ReportDamaged(SAVE_DUMMY_PIVOT_KEY,
                             "holds " + problems.substr(0, 400) + "; those parts take the default pose");
    }
}

std::vector<DummySavingData>& DummyService::Data() {
    // Saving before Initialize has run must still start from the stored records.
    if (!_data) {
        Initialize();
    }
    return _data->Item();
}

const std::vector<DummySavingData>& DummyService::Records() const {
    // A const lookup cannot load the package, so until then every dummy counts as unsaved.
    return _data ? _data->Item() : NoRecords();
}

void DummyService::AddCurrentDummyPivots(const std::vector<DummyPivot*>& pivots) {
    for (DummyPivot* pivot : pivots) {
        if (pivot) {
            // Handles are appended without a check for duplicates; null ones are left out.
            _currentDummyPivots.emplace_back(pivot);
        }
    }
}

void DummyService::SetConnectorPositions(DummyPivot& pressed) {
    for (const auto& ref : _currentDummyPivots) {
        DummyPivot* pivot = ref.Get();
        // The pressed handle is skipped because its own drag is about to move its connector.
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
        // The pointer is taken after the append, which may move the vector's storage.
        records.push_back(DummySavingData{dummyId, {}, {}});
        record = &records.back();
    }
    const Vector3Data orbit = Vector3Data::From(orbitEulerAngles);
    record->orbitRotation = IsFinite(orbit) ? orbit : Vector3Data{};
    for (DummyPivot* pivot : pivots) {
        if (!pivot || !pivot->ConnectorTransform()) {
            continue;
        }
        const int type = static_cast<int>(pivot->PivotType());
        // The connector's position is saved, not the handle's, as the two differ while a drag is
        // easing.
        const Vector3Data position = Vector3Data::From(pivot->ConnectorTransform()->Position());
        if (const std::string problem = PositionProblem(position); !problem.empty()) {
            engine::Log::Warning("DummyService: handle {0} of \"{1}\" is {2}; it keeps the default pose",
                                 type, dummyId, problem);
            // An older entry of this type goes too; otherwise the next load would restore a
            // position from an earlier pose.
            std::erase_if(record->pivotPositions,
                          [type](const DummyPivotSavingData& entry) { return entry.type == type; });
            continue;
        }
        bool updated = false;
        // Updating in place keeps one entry per type and its order; if two handles share a type,
        // the later one in the list wins.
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
