/*
 * Converts state and calls to JSON text for ReplaceFile and AppendLine, and parses the state file
 * back. Write failures stop here: the error text is logged after the owner's name and the caller
 * gets no result. No content is kept in memory, so each read goes to disk.
 */
#include "vendors/simulation/SimulationFiles.h"

#include <fstream>
#include <sstream>
#include <utility>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/json/JsonError.h"
#include "vendors/simulation/FileWrites.h"

namespace vendors::simulation {

SimulationFiles::SimulationFiles(std::filesystem::path folder, std::string owner, std::string stateFile,
                                 std::string eventsFile)
    : _folder(std::move(folder)),
      _owner(std::move(owner)),
      _stateFile(std::move(stateFile)),
      _eventsFile(std::move(eventsFile)) {}

std::optional<engine::JsonValue> SimulationFiles::ReadState(std::string_view fallback) const {
    std::ifstream in(StatePath(), std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    // Only a JsonError becomes "nothing"; other exceptions reach the caller.
    try {
        return engine::JsonValue::Parse(text.str());
    } catch (const engine::JsonError& e) {
        engine::Log::Error("{0}: cannot read {1} ({2}); {3}", _owner, StatePath().string(), e.what(),
                           fallback);
        return std::nullopt;
    }
}

void SimulationFiles::WriteState(const engine::JsonValue& state) const {
    std::string error;
    if (!ReplaceFile(StatePath(), state.Dump(2), error)) {
        engine::Log::Error("{0}: {1}", _owner, error);
    }
}

void SimulationFiles::AppendCall(const std::string& call, engine::JsonValue fields) const {
    engine::JsonValue line = engine::JsonValue::MakeObject();
    line["time_ms"] = engine::Clock::UtcNowUnixMilliseconds();
    line["call"] = call;
    // Set last, so a field named "call" or "time_ms" replaces the value above. `fields` is a
    // by-value parameter, so its values can be moved out.
    for (auto& [key, value] : fields.AsObject()) {
        line[key] = std::move(value);
    }
    std::string error;
    // Dumped without an indent, unlike the state, to keep the object on one line.
    if (!AppendLine(EventsPath(), line.Dump(), error)) {
        engine::Log::Error("{0}: {1}", _owner, error);
    }
}

}  // namespace vendors::simulation
