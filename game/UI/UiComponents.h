#pragma once

namespace game::UI {

// Registers the UI components of the game and the UI toolkit by name (with their injectors), for
// templates and copies.
// Idempotent.
void RegisterUiComponents();

}  // namespace game::UI
