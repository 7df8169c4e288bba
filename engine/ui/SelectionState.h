#pragma once

namespace engine::ui {

// What a selectable shows: Disabled when not interactable, Pressed while the pointer that pressed it
// is held, Highlighted while the pointer is over it, Selected while it is the event system's selected
// object, else Normal (first that applies).
enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

}  // namespace engine::ui
