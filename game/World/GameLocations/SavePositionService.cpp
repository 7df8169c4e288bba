/*
 * Keeps the pose records in memory and writes the whole list back as text after each change.
 * Initialize has to run before saves can reach storage: until then both package pointers are null,
 * so a change stays in _model, and a stored text that decodes then replaces it. The location
 * events decide which location a record is stamped with, and a save also moves the exit time, from
 * which a reader can work out how long the player was away.
 */
#include "game/World/GameLocations/SavePositionService.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace game::GameLocations {

SavePositionService::SavePositionService() {
    _currentLocationType = Get<ILocationService>()->CurrentLocation().Value();
}

void SavePositionService::Initialize() {
    auto& saving = *Get<Core::Services::Saving::ISavingService>();
    _package = saving.GetPackage<std::string>(SAVING_POSITION_DATA_KEY, std::string());
    _exitTime = saving.GetPackage<engine::DateTime>(EXIT_TIME_KEY, engine::DateTime::UtcNow());
    const std::string& text = _package->Item();
    // An empty text is the default of a package not yet written, so it gives an empty model
    // without a damage report.
    if (!text.empty()) {
        std::vector<std::string> problems;
        if (std::optional<SavePositionModel> model = SavePositionModel::Decode(text, &problems)) {
            _model = std::move(*model);
        } else {
            problems.push_back("poses that do not decode; they start empty");
        }
        if (!problems.empty()) {
            std::string joined;
            std::size_t shown = 0;
            // The length is tested before a problem is appended, so the first is always shown and
            // the last may pass the limit. Three problems of 250 characters give 250, then 502,
            // and the text ends with " and 1 more".
            for (; shown < problems.size() && joined.size() < 400; ++shown) {
                joined += (joined.empty() ? "" : ", ") + problems[shown];
            }
            if (shown < problems.size()) {
                joined += " and " + std::to_string(problems.size() - shown) + " more";
            }
            saving.ReportDamaged(SAVING_POSITION_DATA_KEY, "holds " + joined);
        }
    }
    ILocationService& location = *Get<ILocationService>();
    _startedHandle = location.LocationLoadingStarted().Add(this, &SavePositionService::OnLoadingStarted);
    _loadedHandle = location.LocationLoaded().Add(this, &SavePositionService::OnLoaded);
}

void SavePositionService::Dispose() {
    if (const auto& location = Get<ILocationService>()) {
        location->LocationLoadingStarted().Remove(_startedHandle);
        location->LocationLoaded().Remove(_loadedHandle);
    }
}

// The location left is taken from the event because the location service may already give the new
// one before loading ends.
void SavePositionService::OnLoadingStarted(const LocationSwitchData& data) {
    _currentLocationType = data.PreviousLocation;
    _nextLocationType = data.NextLocation;
}

void SavePositionService::OnLoaded(LocationLoadingPlace) {
    // After a fall back to the street, the location that stands is the one to stamp.
    _currentLocationType = Get<ILocationService>()->CurrentLocation().Value();
}

// The pointer leads into the record vector: saving a new id or removing a record can invalidate
// it, so don't keep it across such calls.
const SavePositionData* SavePositionService::GetSavePositionData(const std::string& id) const {
    return _model.Find(id);
}

void SavePositionService::SaveObjectData(const std::string& id, InteractableObjectsBase::ObjectType type,
                                         const engine::Vector3& position, const engine::Vector3& eulerAngle,
                                         float stateDuration, InteractableObjectsBase::StateType stateType,
                                         InteractableObjectsBase::EffectType effect) {
    // Covers a service built before a location was set.
    if (_currentLocationType == LocationType::NONE) {
        _currentLocationType = Get<ILocationService>()->CurrentLocation().Value();
    }
    // A known id keeps its place in the list and its first object type; the `type` argument counts
    // only for a new record.
    if (SavePositionData* record = _model.Find(id)) {
        record->position = position;
        record->eulerAngle = eulerAngle;
        record->state = stateType;
        record->effect = effect;
        record->statePassedTime = stateDuration;
        record->locationType = _currentLocationType;
    } else {
        _model.data.push_back(SavePositionData{id, position, eulerAngle, _currentLocationType, type,
                                               stateDuration, stateType, effect});
    }
    Store();
    if (_exitTime) {
        _exitTime->SetItem(engine::DateTime::UtcNow());
    }
}

void SavePositionService::RemovePositionAndEulerAngle(const std::string& id) {
    const auto found = std::find_if(_model.data.begin(), _model.data.end(),
                                    [&id](const SavePositionData& record) { return record.id == id; });
    // An unknown id returns before Store, so nothing is encoded again.
    if (found == _model.data.end()) {
        return;
    }
    _model.data.erase(found);
    Store();
}

std::vector<std::string> SavePositionService::FindAllIdForLocation(LocationType location) const {
    std::vector<std::string> ids;
    for (const SavePositionData& record : _model.data) {
        if (record.locationType == location) {
            ids.push_back(record.id);
        }
    }
    return ids;
}

// Before Initialize this gives the present time, which reads as no time away.
engine::DateTime SavePositionService::LastExitTime() const {
    return _exitTime ? _exitTime->Item() : engine::DateTime::UtcNow();
}

void SavePositionService::Store() {
    if (_package) {
        _package->SetItem(_model.Encode());
    }
}

}  // namespace game::GameLocations
