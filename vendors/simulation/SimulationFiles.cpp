#include "vendors/simulation/SimulationFiles.h"

#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/json/JsonError.h"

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
    try {
        return engine::JsonValue::Parse(text.str());
    } catch (const engine::JsonError& e) {
        engine::Log::Error("{0}: cannot read {1} ({2}); {3}", _owner, StatePath().string(), e.what(),
                           fallback);
        return std::nullopt;
    }
}

void SimulationFiles::WriteState(const engine::JsonValue& state) const {
    std::error_code ec;
    std::filesystem::create_directories(_folder, ec);
    std::ofstream out(StatePath(), std::ios::binary | std::ios::trunc);
    out << state.Dump(2);
    if (!out) {
        engine::Log::Error("{0}: cannot write {1}", _owner, StatePath().string());
    }
}

void SimulationFiles::AppendCall(const std::string& call, engine::JsonValue fields) const {
    engine::JsonValue line = engine::JsonValue::MakeObject();
    line["time_ms"] = engine::Clock::UtcNowUnixMilliseconds();
    line["call"] = call;
    for (auto& [key, value] : fields.AsObject()) {
        line[key] = std::move(value);
    }
    std::error_code ec;
    std::filesystem::create_directories(_folder, ec);
    std::ofstream out(EventsPath(), std::ios::binary | std::ios::app);
    out << line.Dump() << '\n';
    if (!out) {
        engine::Log::Error("{0}: cannot write {1}", _owner, EventsPath().string());
    }
}

}  // namespace vendors::simulation
