#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "game/World/GameLocations/LocationType.h"
#include "game/World/InteractableObjectsBase/ObjectTypes.h"

namespace game::GameLocations {

// The saved pose and state of one world object.
struct SavePositionData {
    std::string id;
    // World position and rotation (Euler angles, degrees).
    engine::Vector3 position;
    engine::Vector3 eulerAngle;
    // The location the object belongs to.
    LocationType locationType = LocationType::NONE;
    // Kept from the first save; Blank for an object without a statable part.
    InteractableObjectsBase::ObjectType objectType = InteractableObjectsBase::ObjectType::Blank;
    // Seconds already spent in the state.
    float statePassedTime = 0.0f;
    InteractableObjectsBase::StateType state = InteractableObjectsBase::StateType::Blank;
    InteractableObjectsBase::EffectType effect = InteractableObjectsBase::EffectType::Blank;
};

// Every saved object of every location, in the order first saved. Stored as the text of
// {"data": [{"id": ..., "position": {"x", "y", "z"}, "eulerAngle": {...}, "locationType": 1,
// "objectType": 1, "statePassedTime": 0.5, "state": 1, "effect": 2}, ...]} with the enumerations as
// their numbers, as other savers and readers of the package expect.
struct SavePositionModel {
    std::vector<SavePositionData> data;

    // The first record of `id`, or null.
    SavePositionData* Find(const std::string& id);
    const SavePositionData* Find(const std::string& id) const;

    std::string Encode() const;
    // Nothing when the text is not such a model. A record without an id is skipped; a field that is not a
    // finite float, a vector or a listed enum value reads as its default. Each is added to `problems`.
    static std::optional<SavePositionModel> Decode(const std::string& text,
                                                   std::vector<std::string>* problems = nullptr);
};

}  // namespace game::GameLocations
