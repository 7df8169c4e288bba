#pragma once

namespace game::Utils::UI {

class PointerState {
public:
    // The UI event system reports the pointer over a UI element, or a UI element is selected.
    static bool IsPointerOnUI();
};

}  // namespace game::Utils::UI
