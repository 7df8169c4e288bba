#pragma once

#include <string>
#include <utility>

#include "engine/core/Component.h"

namespace game::GameLocations {

// The stable id of a world object ("street/vase_01"), one per object, set by its template or by the
// template that places it: {"template": "PF_Vase", "fields": {"WorldObject": {"_id": "street/vase_01"}}}.
// Saved poses, the location spawner, the restore set and the inventory key the object by it (see
// game/Core/Services/Saving/STORES.md).
class WorldObject final : public engine::Component {
    ENGINE_COMPONENT(WorldObject)

public:
    const std::string& Id() const noexcept { return _id; }
    void SetId(std::string id) { _id = std::move(id); }

    ENGINE_FIELDS(WorldObject);

private:
    std::string _id;
};

}  // namespace game::GameLocations
