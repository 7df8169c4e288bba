#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "vendors/debugconsole/DebugOption.h"
#include "vendors/debugconsole/IOptionContainer.h"

namespace vendors::debugconsole {
class DebugConsolePanel;
}

namespace vendors::debugconsole {

// The in-game debug console: lists the members of registered option containers by category (bool, int
// and text fields, buttons). Containers can be registered at any time; the console does nothing until
// Initialize(). Opening it lists every option in the log and, while a runtime is current, shows them in
// a window over the game (DebugConsolePanel) until Close(). One is current at a time (constructing one
// makes it current; destroying it restores the previous one). Main thread only.
class DebugConsole {
public:
    DebugConsole();
    ~DebugConsole();
    DebugConsole(const DebugConsole&) = delete;
    DebugConsole& operator=(const DebugConsole&) = delete;

    static DebugConsole* Current();

    void AddOptionContainer(std::shared_ptr<IOptionContainer> container);
    void RemoveOptionContainer(const std::shared_ptr<IOptionContainer>& container);

    void Initialize();
    bool IsInitialized() const;
    void Open();
    void Close();
    bool IsOpen() const;

    // Categories in the order their first option was registered.
    std::vector<std::string> Categories() const;
    std::vector<const DebugOption*> Options(const std::string& category) const;

    // What the panel's controls do; false when there is no such option of that kind or the console is
    // not initialised. A button whose action throws is reported in the log, and Press gives false.
    bool SetBool(const std::string& category, const std::string& name, bool value);
    bool SetInt(const std::string& category, const std::string& name, int value);
    bool SetText(const std::string& category, const std::string& name, const std::string& value);
    bool Press(const std::string& category, const std::string& name);

    // Raised after a field was changed through the console.
    engine::Event<const DebugOption&> OptionChanged;

private:
    struct Entry {
        std::shared_ptr<IOptionContainer> Container;
        std::vector<DebugOption> Options;
    };
    DebugOption* Find(const std::string& category, const std::string& name, OptionKind kind);
    // Builds the window anew while open (the options changed).
    void RebuildPanel();
    void RefreshPanel();

    std::vector<Entry> _containers;
    bool _initialized = false;
    bool _open = false;
    std::unique_ptr<DebugConsolePanel> _panel;
    DebugConsole* _previous = nullptr;
};

}  // namespace vendors::debugconsole
