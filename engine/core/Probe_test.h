#pragma once

// Test helper: a component that records its callbacks and can run code inside each of them.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine::testing {

struct CallLog {
    std::vector<std::string> calls;
    void Add(std::string call) { calls.push_back(std::move(call)); }
    void Clear() { calls.clear(); }
    std::string Join() const {
        std::string out;
        for (const auto& c : calls) {
            if (!out.empty())
                out += ' ';
            out += c;
        }
        return out;
    }
    // Joins and clears.
    std::string Take() {
        std::string out = Join();
        Clear();
        return out;
    }
};

class Probe : public Component {
public:
    ENGINE_COMPONENT(Probe)

    Probe(CallLog& log, std::string id) : _log(&log), _id(std::move(id)) {}

    // Code to run inside a callback, by callback name ("Update", "OnDestroy", ...).
    std::map<std::string, std::function<void(Probe&)>> on;
    int value = 0;

    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void Update() override { Record("Update"); }
    void LateUpdate() override { Record("LateUpdate"); }
    void FixedUpdate() override { Record("FixedUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }
    void OnApplicationFocus(bool focus) override { Record(focus ? "Focus(True)" : "Focus(False)"); }
    void OnApplicationPause(bool paused) override { Record(paused ? "Pause(True)" : "Pause(False)"); }
    void OnApplicationQuit() override { Record("Quit"); }

private:
    void Record(const char* callback) {
        _log->Add(_id + "." + callback);
        auto it = on.find(callback);
        if (it != on.end() && it->second) {
            // A copy: the handler may erase itself (and its captures) while it runs.
            const std::function<void(Probe&)> handler = it->second;
            handler(*this);
        }
    }
    CallLog* _log;
    std::string _id;
};

}  // namespace engine::testing
