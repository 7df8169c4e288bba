#pragma once

namespace game::Navigation {

// Registers the package's components by name, for templates and copies. Idempotent.
void RegisterNavigationComponents();

}  // namespace game::Navigation
