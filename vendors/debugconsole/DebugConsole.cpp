/*
 * Takes a list of options from each container when it is registered, and serves listings, lookups
 * and edits from these lists. A setter finds its option by category, name and kind, runs the
 * option's callback, refreshes the panel's labels and then raises OptionChanged; Press runs an
 * action without that event. Adding or removing a container while the console is open builds the
 * window anew, whereas a changed value only updates labels.
 */
#include "vendors/debugconsole/DebugConsole.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "vendors/debugconsole/DebugConsolePanel.h"
#include "vendors/overlay/OverlayPanel.h"

namespace vendors::debugconsole {

namespace {

DebugConsole* g_current = nullptr;

const char* KindName(OptionKind kind) {
    switch (kind) {
        case OptionKind::Bool:
            return "bool";
        case OptionKind::Int:
            return "int";
        case OptionKind::Text:
            return "text";
        case OptionKind::Button:
            return "button";
    }
    return "";
}

}  // namespace

DebugConsole::DebugConsole() : _previous(g_current) {
    g_current = this;
}

DebugConsole::~DebugConsole() {
    // Consoles must be destroyed in reverse order of construction, since _previous is a plain
    // pointer that becomes current again here.
    if (g_current == this) {
        g_current = _previous;
    }
}

DebugConsole* DebugConsole::Current() {
    return g_current;
}

void DebugConsole::AddOptionContainer(std::shared_ptr<IOptionContainer> container) {
    if (!container) {
        return;
    }
    // Options are described once, at registration; what a container would describe later is not
    // picked up. The entry shares ownership, so the container lives at least as long as its
    // options are listed.
    OptionBuilder builder;
    container->DescribeOptions(builder);
    _containers.push_back({std::move(container), builder.Take()});
    RebuildPanel();
}

void DebugConsole::RemoveOptionContainer(const std::shared_ptr<IOptionContainer>& container) {
    // Removes all entries of this container, so one registered twice disappears completely.
    std::erase_if(_containers, [&](const Entry& e) { return e.Container == container; });
    RebuildPanel();
}

void DebugConsole::Initialize() {
    if (!_initialized) {
        _initialized = true;
        engine::Log::Info("Debug console: initialised");
    }
}

bool DebugConsole::IsInitialized() const {
    return _initialized;
}

void DebugConsole::Open() {
    if (!_initialized) {
        engine::Log::Warning("Debug console: not initialised");
        return;
    }
    // Set before RebuildPanel, which does nothing while the console is closed.
    _open = true;
    for (const auto& category : Categories()) {
        engine::Log::Info("Debug console: [{0}]", category);
        for (const DebugOption* o : Options(category)) {
            engine::Log::Info("Debug console:   {0} ({1}) {2}", o->Name, KindName(o->Kind), o->ValueText());
        }
    }
    RebuildPanel();
}

void DebugConsole::Close() {
    _open = false;
    _panel.reset();
}

void DebugConsole::RebuildPanel() {
    if (!_open) {
        return;
    }
    // The old window goes before a new one is built, so the two never overlap. When no overlay can
    // be shown, the console still counts as open, with its list in the log.
    _panel.reset();
    if (overlay::OverlayPanel::CanShow()) {
        _panel = std::make_unique<DebugConsolePanel>(*this);
    }
}

void DebugConsole::RefreshPanel() {
    if (_panel) {
        _panel->Refresh();
    }
}

bool DebugConsole::IsOpen() const {
    return _open;
}

std::vector<std::string> DebugConsole::Categories() const {
    std::vector<std::string> out;
    for (const auto& e : _containers) {
        for (const auto& o : e.Options) {
            // The linear search keeps the order of first registration. A category used by two
            // containers is listed once, and Options then returns the options of both.
            if (std::find(out.begin(), out.end(), o.Category) == out.end()) {
                out.push_back(o.Category);
            }
        }
    }
    return out;
}

// The pointers lead into the stored entries, so they must not be kept after their container is
// removed.
std::vector<const DebugOption*> DebugConsole::Options(const std::string& category) const {
    std::vector<const DebugOption*> out;
    for (const auto& e : _containers) {
        for (const auto& o : e.Options) {
            if (o.Category == category) {
                out.push_back(&o);
            }
        }
    }
    return out;
}

// The first match in registration order wins. Finding nothing before Initialize() is what makes
// the setters and Press return false until then.
DebugOption* DebugConsole::Find(const std::string& category, const std::string& name, OptionKind kind) {
    if (!_initialized) {
        return nullptr;
    }
    for (auto& e : _containers) {
        for (auto& o : e.Options) {
            if (o.Category == category && o.Name == name && o.Kind == kind) {
                return &o;
            }
        }
    }
    return nullptr;
}

bool DebugConsole::SetBool(const std::string& category, const std::string& name, bool value) {
    DebugOption* o = Find(category, name, OptionKind::Bool);
    if (!o || !o->SetBool) {
        return false;
    }
    o->SetBool(value);
    RefreshPanel();
    // The option is used again here, so its callback must not remove the container it belongs to.
    OptionChanged.Raise(*o);
    return true;
}

bool DebugConsole::SetInt(const std::string& category, const std::string& name, int value) {
    DebugOption* o = Find(category, name, OptionKind::Int);
    if (!o || !o->SetInt) {
        return false;
    }
    o->SetInt(value);
    RefreshPanel();
    OptionChanged.Raise(*o);
    return true;
}

bool DebugConsole::SetText(const std::string& category, const std::string& name, const std::string& value) {
    DebugOption* o = Find(category, name, OptionKind::Text);
    if (!o || !o->SetText) {
        return false;
    }
    o->SetText(value);
    RefreshPanel();
    OptionChanged.Raise(*o);
    return true;
}

bool DebugConsole::Press(const std::string& category, const std::string& name) {
    DebugOption* o = Find(category, name, OptionKind::Button);
    if (!o || !o->Press) {
        return false;
    }
    // An exception from the action ends here instead of passing into the caller. The labels are
    // refreshed on this path too, since the action may have changed fields before it threw.
    try {
        o->Press();
    } catch (...) {
        engine::Log::Exception(std::current_exception(), "Debug console: " + category + "/" + name);
        RefreshPanel();
        return false;
    }
    RefreshPanel();  // an action may change fields
    return true;
}

}  // namespace vendors::debugconsole
