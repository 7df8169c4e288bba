#pragma once

namespace game::GameLocations {

// Registers the components of the location templates (objects provider). Idempotent.
void RegisterGameLocationsComponents();

}  // namespace game::GameLocations
