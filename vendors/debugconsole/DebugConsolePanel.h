#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
}

namespace vendors::overlay {
class OverlayPanel;
}

namespace vendors::debugconsole {

class DebugConsole;

// The debug console's window over the game: a header with a close button, and below it a scrolling
// list of the options by category. Bool fields show their value on a button that flips it, int fields
// a value between "-" and "+" buttons, text fields their value, and buttons a button. Its controls go
// through the console. Destroyed with this object.
class DebugConsolePanel {
public:
    static constexpr int SORTING_ORDER = 32500;

    explicit DebugConsolePanel(DebugConsole& console);
    ~DebugConsolePanel();
    DebugConsolePanel(const DebugConsolePanel&) = delete;
    DebugConsolePanel& operator=(const DebugConsolePanel&) = delete;

    // Shows the options' current values.
    void Refresh();

private:
    struct ValueLabel {
        engine::Ref<engine::ui::Text> Label;
        std::function<std::string()> Read;
    };

    std::unique_ptr<overlay::OverlayPanel> _panel;
    std::vector<ValueLabel> _values;
};

}  // namespace vendors::debugconsole
